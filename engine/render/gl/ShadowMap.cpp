/*
 * Draws the depth of the scene as a directional light sees it, for the lit shader to compare
 * against. After initialize(), a frame calls begin(), which picks the mode, sizes the target and
 * fits the light's box, then drawCaster() per caster, then end(). bind() hands the lit program the
 * mode, matrix and texel size that the last begin() stored, so it must come after it. When begin()
 * returns false, end() must be skipped, since it would restore a framebuffer and viewport saved
 * earlier.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLSkinning.h"

namespace engine {
namespace {

// skinMatrix() comes from GLSkinning::glsl(), which initialize() puts in front of this source. It
// is applied before the model matrix, so the bone matrices work in the mesh's own space.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLight;
void main() { gl_Position = uLight * uModel * skinMatrix() * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The point is moved 1.5 texels along its normal first, which keeps a surface from shading itself.
// Points beyond the map's sides or far plane count as lit. A look-up gives 1 where the point is no
// farther from the light than the stored depth; soft mode averages 25 of them, so 10 fully blocked
// ones leave 0.6 of the light.
const char* kShadowGlsl = R"(
uniform int uShadowMode;       // 0 none, 1 hard, 2 soft
uniform int uReceiveShadows;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;     // x: 1 / texels along a side, y: metres per texel
float shadowLight(vec3 world, vec3 n) {
    if (uShadowMode == 0 || uReceiveShadows == 0) return 1.0;
    vec4 s = uShadowMatrix * vec4(world + n * (uShadowTexel.y * 1.5), 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    float sum = 0.0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel.x, p.z));
    return sum / 25.0;
}
)";

constexpr float kDepthMargin = 200;  // metres behind the covered box, so tall casters outside it still cast

int texels(RenderSettings::ShadowResolution r) {
    using R = RenderSettings::ShadowResolution;
    return r == R::Low ? 512 : r == R::Medium ? 1024 : r == R::High ? 2048 : 4096;
}

}  // namespace

ShadowMap::Mode ShadowMap::modeFor(const Light& light, const RenderSettings& settings) {
    if (light.type != Light::Type::Directional || light.shadows == Light::Shadows::None) return Mode::None;
    // A distance of zero or less would give lightMatrix an empty box and a texel size of zero to
    // divide by.
    if (settings.shadows == RenderSettings::ShadowQuality::Disable || settings.shadowDistance <= 0) return Mode::None;
    if (light.shadows == Light::Shadows::Hard || settings.shadows == RenderSettings::ShadowQuality::HardOnly)
        return Mode::Hard;
    return Mode::Soft;
}

int ShadowMap::resolutionFor(const Light& light, const RenderSettings& settings) {
    using L = Light::ShadowResolution;
    using R = RenderSettings::ShadowResolution;
    switch (light.shadowResolution) {
        case L::Low: return texels(R::Low);
        case L::Medium: return texels(R::Medium);
        case L::High: return texels(R::High);
        case L::VeryHigh: return texels(R::VeryHigh);
        case L::FromQuality: break;
    }
    return texels(settings.shadowResolution);
}

// The box is `distance` wide and centred half that far ahead of the eye. For 100 m at 2048 texels
// the radius is 50 m, a texel is about 0.049 m, and the light's viewpoint stands 250 m behind the
// centre with the far plane at 300 m, which is the far side of the box.
Mat4 ShadowMap::lightMatrix(Vec3 dir, Vec3 eye, Vec3 viewForward, float distance, int resolution) {
    dir = dir.normalized();
    // An up vector parallel to the look direction leaves the roll undefined, so a nearly vertical
    // light uses forward instead.
    Quat rot = Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    float radius = distance * 0.5f;
    Vec3 centre = eye + viewForward.normalized() * radius;
    // Whole texels in the light's view: the map moves with the camera without its edges crawling.
    float texel = 2 * radius / float(std::max(1, resolution));
    Vec3 local = rot.inverse() * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    Mat4 view = Mat4::view(centre - dir * (radius + kDepthMargin), rot);
    return Mat4::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + kDepthMargin) * view;
}

const char* ShadowMap::fragmentGlsl() { return kShadowGlsl; }

bool ShadowMap::initialize() {
    // Skinned casters cast their posed shape: the depth pass takes the same skinning as the lit pass.
    program_ = linkProgram(std::string(GLSkinning::glsl()) + kDepthVertex, kDepthFragment);
    if (!program_) return false;
    modelLoc_ = glGetUniformLocation(program_, "uModel");
    lightLoc_ = glGetUniformLocation(program_, "uLight");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    glGenFramebuffers(1, &fbo_);
    ensureTarget(1);  // the lit shader's shadow sampler always has a depth texture behind it
    return true;
}

void ShadowMap::ensureTarget(int size) {
    // The driver's limit wins over the wanted size; size_ then holds the real size, which begin()
    // computes with.
    size = std::min(size, maxSize_);
    if (depth_ && size == size_) return;
    if (!depth_) glGenTextures(1, &depth_);
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // With no colour attachment, GL 3.3 counts the framebuffer complete only when no draw or read
    // buffer names one.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

bool ShadowMap::begin(const Light* light, const RenderSettings& settings, Vec3 eye, Vec3 viewForward) {
    mode_ = light && light->enabled() ? modeFor(*light, settings) : Mode::None;
    // Storing None here also makes bind() switch the look-up off when the depth program failed to
    // link.
    if (mode_ == Mode::None || !program_) return mode_ = Mode::None, false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFbo_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    ensureTarget(resolutionFor(*light, settings));
    // Takes size_ rather than the requested resolution, so it must follow ensureTarget();
    // otherwise the snapping would use the wrong texel size.
    matrix_ = lightMatrix(light->transform().forward(), eye, viewForward, settings.shadowDistance, size_);
    texelWorld_ = settings.shadowDistance / float(size_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast too
    // Pushes the stored depths away from the light, more on steep slopes, so a lit surface does
    // not fail its own comparison.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(program_);
    glUniformMatrix4fv(lightLoc_, 1, GL_FALSE, matrix_.data());
    return true;
}

// Needs the depth program current, as begin() leaves it. Skinning state carries over from the
// previous draw, so GLSkinning::use must come before a caster whose bones differ.
void ShadowMap::drawCaster(const Mat4& model, GLuint vao, GLsizei indexCount, uintptr_t indexOffsetBytes) {
    glBindVertexArray(vao);
    glUniformMatrix4fv(modelLoc_, 1, GL_FALSE, model.data());
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(indexOffsetBytes));
}

void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFbo_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

// `lit` must be the program in use, because the glUniform calls write to the current one.
void ShadowMap::bind(GLuint lit, int unit) const {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Hard shadows compare one texel; soft ones let the hardware blend the four nearest comparisons as well.
    GLint filter = mode_ == Mode::Soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(lit, "uShadowMap"), unit);
    glUniform1i(glGetUniformLocation(lit, "uShadowMode"), int(mode_));
    glUniformMatrix4fv(glGetUniformLocation(lit, "uShadowMatrix"), 1, GL_FALSE, matrix_.data());
    glUniform2f(glGetUniformLocation(lit, "uShadowTexel"), 1.0f / float(std::max(1, size_)), texelWorld_);
}

void ShadowMap::setReceives(GLuint lit, bool receives) {
    glUniform1i(glGetUniformLocation(lit, "uReceiveShadows"), receives ? 1 : 0);
}

}  // namespace engine
