/*
 * Paints the sky by building a view ray for each pixel and layering colours along it: gradient,
 * stars, moon, sun, clouds, shafts and flash. draw() loads a SkyDrawing into the uniforms and
 * covers the target with a single triangle, after initialize() has linked the program. The cloud
 * density code and bindClouds() are kept apart from the rest so that another program can evaluate
 * the same cloud layer with the same values.
 */
#include "engine/render/gl/SkyDome.h"

#include <algorithm>
#include <string>

#include "engine/render/gl/GLProgram.h"

namespace engine {
namespace {

const char* kCloudGlsl = R"(
uniform sampler2D uCloudTex;
uniform vec4 uCloud;      // x cover, y sharpness, z 1 / metres per repeat, w height in metres
uniform vec4 uCloudMove;  // xy metres moved by the wind, zw stretch
float cloudDensity(vec2 p) {
    vec2 uv = (p + uCloudMove.xy) * uCloud.z / uCloudMove.zw;
    float n = texture(uCloudTex, uv).r * 0.75 + texture(uCloudTex, uv * 3.1 + 0.37).r * 0.25;
    float threshold = mix(0.72, 0.2, uCloud.x);
    return clamp((n - threshold) * uCloud.y * 3.0, 0.0, 1.0) * clamp(uCloud.x * 20.0, 0.0, 1.0);  // no cover, no cloud
}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole
// clip square, so no vertex buffer is needed.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));  // one covering triangle
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight, uUp, uForward, uEye;
uniform vec2 uTan;
uniform vec3 uZenith, uHorizon, uGround;
uniform vec3 uSunDir, uMoonDir, uSunColor;
uniform vec4 uVisible;    // x sun, y moon, z stars, w lightning flash
uniform vec3 uCloudLit, uCloudShade;
uniform float uShafts;    // strength, 0 off
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
vec2 onClouds(vec3 ray) { return uEye.xz + ray.xz / ray.y * max(uCloud.w - uEye.y, 1.0); }
void main() {
    vec3 ray = normalize(uForward + vNdc.x * uTan.x * uRight + vNdc.y * uTan.y * uUp);
    float h = ray.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, clamp(-h * 8.0, 0.0, 1.0));
    if (uVisible.z > 0.0 && h > 0.0) {
        vec3 q = ray * 260.0;
        vec3 cell = floor(q);
        float r = hash(cell);
        if (r > 0.985) {
            vec3 centre = cell + 0.5 + (vec3(hash(cell + 1.3), hash(cell + 2.7), hash(cell + 4.1)) - 0.5) * 0.5;
            float d = length(q - centre);
            c += vec3(0.9, 0.92, 1.0) * smoothstep(0.45, 0.0, d) * (0.3 + (r - 0.985) * 100.0) * uVisible.z * smoothstep(0.0, 0.15, h);
        }
    }
    float md = dot(ray, uMoonDir);
    c = mix(c, vec3(0.88, 0.9, 0.96), smoothstep(0.99955, 0.9997, md) * uVisible.y);
    c += vec3(0.5, 0.55, 0.7) * pow(max(md, 0.0), 300.0) * 0.35 * uVisible.y;
    float sd = dot(ray, uSunDir);
    c += uSunColor * (smoothstep(0.99955, 0.9997, sd) * 6.0 + pow(max(sd, 0.0), 80.0) * 0.4 + pow(max(sd, 0.0), 6.0) * 0.12) * uVisible.x;
    if (h > 0.005) {
        float d = cloudDensity(onClouds(ray)) * smoothstep(0.005, 0.1, h);
        vec3 lit = mix(uCloudShade, uCloudLit, 0.55 + 0.45 * max(sd, 0.0));
        c = mix(c, lit + vec3(0.7, 0.72, 0.85) * uVisible.w, d);
        if (uShafts > 0.0 && uSunDir.y > -0.02) {
            // Light reaching this ray through the gaps between here and the sun.
            float open = 0.0;
            for (int i = 1; i <= 12; ++i) {
                vec3 r = normalize(mix(ray, uSunDir, float(i) / 12.0));
                open += r.y > 0.005 ? 1.0 - cloudDensity(onClouds(r)) : 1.0;
            }
            c += uSunColor * uShafts * (open / 12.0) * pow(max(sd, 0.0), 10.0) * 0.5 * uVisible.x;
        }
    }
    c += vec3(0.55, 0.58, 0.75) * uVisible.w * 0.6;
    fragColor = vec4(c, 1.0);
}
)";

void set3(GLuint p, const char* name, Vec3 v) { glUniform3f(glGetUniformLocation(p, name), v.x, v.y, v.z); }
void setColor(GLuint p, const char* name, Color c) { glUniform3f(glGetUniformLocation(p, name), c.r, c.g, c.b); }

}  // namespace

const char* SkyDome::cloudGlsl() { return kCloudGlsl; }

// `p` must be the program in use. Texture unit 0 is active again on return.
void SkyDome::bindClouds(GLuint p, const SkyDrawing& sky, GLuint texture, int unit) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(p, "uCloudTex"), unit);
    // Without a picture the cover becomes 0, which makes cloudDensity() return 0 whatever the
    // sampler reads.
    float cover = sky.cloudTexture ? sky.cloudCover : 0.0f;
    // The shader multiplies by repeats per metre: a scale of 2000 m becomes 0.0005. The lower
    // limit avoids a division by zero.
    glUniform4f(glGetUniformLocation(p, "uCloud"), cover, sky.cloudSharpness, 1.0f / std::max(sky.cloudScale, 1.0f),
                sky.cloudHeight);
    glUniform4f(glGetUniformLocation(p, "uCloudMove"), sky.cloudOffset.x, sky.cloudOffset.y,
                std::max(sky.cloudStretch.x, 0.01f), std::max(sky.cloudStretch.y, 0.01f));
}

bool SkyDome::initialize() {
    program_ = linkProgram(kSkyVertex, std::string(kCloudGlsl) + kSkyFragment);
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return program_ != 0;
}

void SkyDome::draw(const SkyDrawing& sky, GLuint cloudTexture, Vec3 eye, Quat rot, Vec2 tanHalf) {
    GLuint p = program_;
    glUseProgram(p);
    set3(p, "uRight", rot * Vec3::right());
    set3(p, "uUp", rot * Vec3::up());
    set3(p, "uForward", rot * Vec3::forward());
    set3(p, "uEye", eye);
    glUniform2f(glGetUniformLocation(p, "uTan"), tanHalf.x, tanHalf.y);
    setColor(p, "uZenith", sky.zenithColor);
    setColor(p, "uHorizon", sky.horizonColor);
    setColor(p, "uGround", sky.groundColor);
    set3(p, "uSunDir", sky.sunDirection.normalized());
    set3(p, "uMoonDir", sky.moonDirection.normalized());
    setColor(p, "uSunColor", sky.sunDiscColor);
    glUniform4f(glGetUniformLocation(p, "uVisible"), sky.sunVisibility, sky.moonVisibility, sky.starVisibility,
                sky.lightningFlash);
    setColor(p, "uCloudLit", sky.cloudLitColor);
    setColor(p, "uCloudShade", sky.cloudShadeColor);
    glUniform1f(glGetUniformLocation(p, "uShafts"), sky.sunShafts ? sky.sunShaftStrength : 0.0f);
    bindClouds(p, sky, cloudTexture, 2);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes come back on because later draws and depth clears obey this mask. Depth
    // testing, culling and blending stay off for the caller to set.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
