#pragma once
// The shadow map of the directional light that lights the scene: a depth picture drawn from the light over the
// render settings' shadow distance around the camera, looked up by the lit shader (one comparison for hard
// shadows, a filtered 5 x 5 look-up for soft ones). The choice of mode and size is plain arithmetic, usable
// without a GL context; the rest needs one.
#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class ShadowMap {
public:
    enum class Mode { None, Hard, Soft };

    // What the light and the settings allow: soft drawn as hard under HardOnly, none when shadows are disabled.
    static Mode modeFor(const Light& light, const RenderSettings& settings);
    // Texels along a side: the light's own resolution, or the settings' at FromQuality (512 up to 4096).
    static int resolutionFor(const Light& light, const RenderSettings& settings);
    // World to the light's clip space, covering `distance` metres in front of the eye.
    static Mat4 lightMatrix(Vec3 lightDirection, Vec3 eye, Vec3 viewForward, float distance, int resolution);

    // The GLSL of `float shadowLight(vec3 world, vec3 normal)`, put before the lit fragment shader.
    static const char* fragmentGlsl();

    bool initialize();
    // Binds the depth target and the depth program for the casters, or returns false when the light casts none
    // this frame. Each caster is drawn with drawCaster; end() restores the framebuffer and viewport.
    bool begin(const Light* light, const RenderSettings& settings, Vec3 eye, Vec3 viewForward);
    void drawCaster(const Mat4& model, GLuint vao, GLsizei indexCount, uintptr_t indexOffsetBytes);
    void end();
    // The depth program, which holds the skinning block (GLSkinning::attach, GLSkinning::use).
    GLuint program() const { return program_; }
    // Sets the lit program's shadow uniforms (texture unit `unit`), off when the last begin returned false.
    void bind(GLuint litProgram, int unit) const;
    // Per draw: whether this renderer receives shadows.
    static void setReceives(GLuint litProgram, bool receives);

private:
    void ensureTarget(int size);

    GLuint program_ = 0, fbo_ = 0, depth_ = 0;
    GLint modelLoc_ = -1, lightLoc_ = -1;
    int size_ = 0, maxSize_ = 4096;
    Mode mode_ = Mode::None;
    Mat4 matrix_ = Mat4::identity();
    float texelWorld_ = 0;  // metres per texel
    GLint savedFbo_ = 0;
    GLint savedViewport_[4] = {};
};

}  // namespace engine
