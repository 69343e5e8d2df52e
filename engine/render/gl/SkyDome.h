#pragma once
// The dynamic sky, drawn behind the world in place of the static sky colour: the dome's gradient, the sun disc
// and glow, the moon, stars, the noise cloud layer lit by the sun, sun shafts through its gaps and the lightning
// flash. The cloud look-up is shared with the lit shader, which uses it for the clouds' shadows on the ground.
#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/SkyDrawing.h"

namespace engine {

class SkyDome {
public:
    // The GLSL of `float cloudDensity(vec2 worldXZ)` and its uniforms, put before both fragment shaders.
    static const char* cloudGlsl();
    // Sets the cloud uniforms of `program` (texture unit `unit`, picture `texture`).
    static void bindClouds(GLuint program, const SkyDrawing& sky, GLuint texture, int unit);

    bool initialize();
    // Draws over the whole bound target with depth writes off; `tanHalf` is the view's half extent at one metre.
    void draw(const SkyDrawing& sky, GLuint cloudTexture, Vec3 eye, Quat viewRotation, Vec2 tanHalf);

private:
    GLuint program_ = 0, vao_ = 0;
};

}  // namespace engine
