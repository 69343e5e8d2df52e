/*
 * Draws a scene with OpenGL: render picks the framebuffer and size, and drawWorld runs once per
 * camera target and once for the window. Each run collects draws, fills the shadow map, clears,
 * paints the sky, then draws opaque meshes, transparent meshes, lines, particles and sprites in
 * that order. Meshes and textures are uploaded on first use and again when their revision or
 * version changes, and their cached GL objects are released once the owner is gone. The helpers
 * share per-frame fields such as the eye, view matrix and light lists, and rely on the program
 * bound before them.
 */
#include "engine/render/gl/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GLSkinning.h"
#include "engine/render/SkyDrawing.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyDome.h"

namespace engine {
namespace {

// Calls skinMatrix, which comes from the GLSkinning source that initialize puts in front of this
// text. The model matrix already includes the skin, so positions and normals follow the bones
// together; the position is kept in world space for lighting and fog.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    mat4 model = uModel * skinMatrix();
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;  // stays normal to the surface under uneven scale
    vUv = vec2(aUv.x, 1.0 - aUv.y);  // picture rows run top down
    gl_Position = uViewProj * w;
}
)";

// Needs the shadow and cloud sources in front of it, for shadowLight, cloudDensity and uCloud. The
// cloud test walks from the point towards the sun up to height uCloud.w, and the 0.02 bound on the
// sun's height keeps that division finite. Point and spot light fade to nothing at their range: at
// half the range falloff gives (1 - 0.5) squared, 0.25. Fog mixes by the share of surface colour
// left, so linear fog from 0 to 300 leaves 0.5 at 150 metres.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uLit;          // 0 unlit, 1 lit
uniform vec3 uAmbient;
uniform vec3 uSunDir;      // direction the sunlight travels
uniform vec3 uSunColor;    // colour times intensity, zero when there is no sun
uniform vec4 uPoint;       // xyz position, w range (0: none)
uniform vec3 uPointColor;
uniform vec4 uSpot;        // xyz position, w range (0: none)
uniform vec3 uSpotDir;
uniform vec3 uSpotColor;
uniform vec2 uSpotCos;     // cosines of the outer and inner half angles
uniform vec3 uEye;
uniform vec4 uFog;         // x mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w end
uniform vec3 uFogColor;
uniform float uCloudShadow;  // share of the sunlight a dense cloud overhead takes away; 0 off
uniform float uMetallic;     // the standard shaders' "_Metallic" and smoothness, 0..1; 0 for other shaders
uniform float uSmoothness;
uniform vec3 uSkyColor;
out vec4 fragColor;
float sunReaches(vec3 world, vec3 n) {
    float s = shadowLight(world, n);
    vec3 toSun = -uSunDir;
    if (uCloudShadow > 0.0 && toSun.y > 0.02)
        s *= 1.0 - uCloudShadow * cloudDensity(world.xz + toSun.xz * (uCloud.w - world.y) / toSun.y);
    return s;
}
float falloff(float d, float range) {
    float t = clamp(1.0 - d / range, 0.0, 1.0);
    return t * t;
}
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float sunLit = max(dot(n, -uSunDir), 0.0) * sunReaches(vWorld, n);
        vec3 light = uAmbient + uSunColor * sunLit;
        if (uPoint.w > 0.0) {
            vec3 d = uPoint.xyz - vWorld;
            light += uPointColor * max(dot(n, normalize(d)), 0.0) * falloff(length(d), uPoint.w);
        }
        if (uSpot.w > 0.0) {
            vec3 d = uSpot.xyz - vWorld;
            float cone = smoothstep(uSpotCos.x, uSpotCos.y, dot(normalize(-d), uSpotDir));
            light += uSpotColor * max(dot(n, normalize(d)), 0.0) * falloff(length(d), uSpot.w) * cone;
        }
        c *= light;
        // A metal mirrors the sky in its own colour; a smooth surface shows a tighter, brighter sun highlight.
        c = mix(c, uSkyColor * mix(vec3(1.0), base.rgb, 0.75), 0.5 * uMetallic);
        // A smooth coat also reflects the sky wherever it is seen: a little face on, most at a glancing view
        // (Schlick's fresnel), a metal's in its own colour. It grows with the square of the smoothness, so the
        // imported models' middle smoothness shows little of it and a matte coat none.
        vec3 toEye = normalize(uEye - vWorld);
        float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
        float coat = uSmoothness * uSmoothness * (0.15 + 0.6 * fresnel);
        c += uSkyColor * mix(vec3(1.0), base.rgb, uMetallic) * coat;
        if (uSmoothness > 0.0 && sunLit > 0.0) {
            vec3 h = normalize(toEye - uSunDir);
            float shininess = exp2(2.0 + 9.0 * uSmoothness);
            vec3 tint = mix(vec3(0.04), base.rgb, uMetallic);
            c += uSunColor * tint * uSmoothness * pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0
                 * min(sunLit * 4.0, 1.0);
        }
    }
    if (uFog.x > 0.0) {
        float dist = length(vWorld - uEye);
        float f = 1.0;
        if (uFog.x < 1.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 1e-3), 0.0, 1.0);
        else if (uFog.x < 2.5) f = exp(-uFog.y * dist);
        else f = exp(-(uFog.y * dist) * (uFog.y * dist));
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, base.a);
}
)";

// Lines and particles: world-space vertices with colour and UV.
const char* kFxVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Vertex colour, material colour and picture multiply, so any of them left white has no effect.
// The round fade is 1 at the middle of the UV square and 0 from the edge midpoints outward, which
// hides the quad's corners.
const char* kFxFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uRound;  // particles: soft round sprite
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor * texture(uTex, vUv);
    if (uRound == 1) c.a *= clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    fragColor = c;
}
)";

GLuint link(const std::string& vs, const std::string& fs) { return linkProgram(vs, fs); }

// One mesh's GL objects. The cache is keyed by address, so the weak source tells a live mesh from
// a new one that was given a freed mesh's address; the revision tells changed data from unchanged.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t revision = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint skin = 0;  // bone indices and weights, for skinned meshes
};

struct FxVertex {
    Vec3 pos;
    Color color;
    Vec2 uv;
};

struct Draw {
    const Mesh* mesh;
    // Holds the mesh alive until the draw lists go, so the raw pointer and the cache entry stay
    // valid through the passes that use them.
    std::shared_ptr<Mesh> keep;
    Mat4 model;
    Vec3 position;
    SubMesh sub;
    const Material* material;
    float distance;
    int palette = -1;  // index of this draw's bone matrices in the frame's palettes, or -1 when unskinned
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace

// An offscreen colour and depth target: multi-sampled for anti-aliasing, or single-sampled at a scaled size.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;

    // Storage is replaced only when size or sample count changes, while the names made at first
    // use are kept. A rebuild leaves this framebuffer bound and an early return does not, so
    // callers bind it themselves.
    void ensure(int w, int h, int s) {
        if (fbo && w == width && h == height && s == samples) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        width = w, height = h, samples = s;
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s > 1 ? s : 0, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s > 1 ? s : 0, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
};

// Copies colour only. A multi-sampled source must be given equal sizes, because GL refuses to
// resolve and scale in one blit; at equal sizes nearest filtering copies pixels exactly. Both the
// read and the draw binding are left changed.
void blit(GLuint from, int fw, int fh, GLuint to, int tw, int th) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fw, fh, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, fw == tw && fh == th ? GL_NEAREST : GL_LINEAR);
}

struct GLRenderer::Impl {
    GLuint lit = 0, fx = 0;
    GLuint white = 0;
    GLuint fxVao = 0, fxVbo = 0;
    bool anisotropy = false;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    // Uploaded pictures, given back to GL once their texture is freed (skins replace textures many times).
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        GLuint handle = 0;
    };
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::vector<FxVertex> fxVerts;
    int draws = 0;
    int maxSamples = 1;
    Target multisampled, scaled;
    GLSkinning skinning;
    // Kept between frames so the vectors' memory is reused. Draws store an index, since adding a
    // palette can move the outer vector's elements.
    std::vector<std::vector<Mat4>> palettes;  // per skinned renderer drawn this frame
    ShadowMap shadowMap;
    SkyDome skyDome;

    // Per frame.
    RenderSettings* settings = nullptr;
    Mat4 viewProj;
    Vec3 eye;
    // Raw pointers gathered anew by pickSun; they must not be used beyond the current pass.
    std::vector<Light*> points, spots;

    GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

    // Returns the mesh's buffers, filling them on first use or after a change. Editing a mesh
    // without raising its revision leaves the old data on the GPU. The reference points into the
    // map, so it must not be kept past a purge.
    GpuMesh& upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        if (g.vao && g.source.lock() == mesh && g.revision == mesh->revision) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.source = mesh;
        g.revision = mesh->revision;
        size_t n = mesh->positions.size();
        // Eight floats per vertex, 32 bytes: position at byte 0, normal at 12, UV at 24, matching
        // the three attribute pointers below.
        std::vector<float> data(n * 8, 0.0f);
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = mesh->positions[i];
            Vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vec3{0, 1, 0};
            Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2{};
            float v[8] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y};
            std::copy(v, v + 8, data.begin() + std::ptrdiff_t(i * 8));
        }
        // Bound before the index buffer, because a vertex array records the element buffer bound
        // while it is current.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
        GLSkinning::uploadWeights(g.skin, *mesh);
        return g;
    }

    // A mesh is released only when its last owner is gone. The draw lists own theirs through
    // `keep`, so nothing drawn in the current pass is deleted here.
    void purgeMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                if (it->second.skin) glDeleteBuffers(1, &it->second.skin);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void purgeTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.handle);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Finds the GL name to sample for a picture and uploads the picture if needed. Null or empty
    // pictures, and targets without a GL name, give the white texel, so callers can bind the
    // result without a check. An upload leaves the picture bound on whichever unit is active.
    GLuint texture(const std::shared_ptr<Texture>& t) {
        if (!t || t->width() <= 0 || t->height() <= 0) return white;
        // A camera target's content is made on the GPU, so its pixels are not uploaded over it.
        if (t->gpu.renderTarget) return t->gpu.handle ? t->gpu.handle : white;
        if (t->gpu.handle && t->gpu.uploadedVersion == t->version()) return t->gpu.handle;
        GpuTexture& slot = textures[t.get()];
        if (slot.source.lock() != t) {
            // A texture freed since and one made at its address: the old picture goes.
            if (slot.handle) glDeleteTextures(1, &slot.handle);
            slot = GpuTexture{t, 0};
        }
        GLuint h = slot.handle;
        if (!h) glGenTextures(1, &h);
        slot.handle = h;
        glBindTexture(GL_TEXTURE_2D, h);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        GLint wrap = t->wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Point filtering reads only the base level, so mips would be wasted. The minification
        // filter below must agree with this choice: asking for mipmaps without a full chain leaves
        // a texture incomplete.
        bool mips = t->mipmaps && t->filterMode != TextureFilter::Point;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        GLint minFilter = t->filterMode == TextureFilter::Point ? GL_NEAREST
                          : mips ? (t->filterMode == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                               : GL_LINEAR_MIPMAP_NEAREST)
                                 : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filterMode == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
        t->gpu.handle = h;
        t->gpu.uploadedVersion = t->version();
        return h;
    }

    // Runs at each material bind, so a changed setting shows at the next draw without a new
    // upload. With a mip limit of 1, a 1024-texel picture is sampled from its 512-texel level
    // down. A picture without mips stays at level 0, since it has no other level to start from.
    void applyTextureSettings(GLuint h, bool hasMips) {
        glBindTexture(GL_TEXTURE_2D, h);
        // Skipping top mip levels is how the global mip limit lowers texture resolution.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, hasMips ? settings->globalMipLimit() : 0);
        if (anisotropy) {
            float a = settings->anisotropicFiltering() == RenderSettings::AnisotropicFiltering::ForceEnable ? 16.0f
                      : settings->anisotropicFiltering() == RenderSettings::AnisotropicFiltering::Enable ? 4.0f
                                                                                                          : 1.0f;
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
        }
    }

    void bindMaterialTexture(const Material* m) {
        const std::shared_ptr<Texture> none;
        const std::shared_ptr<Texture>& t = m ? m->mainTexture : none;
        GLuint h = texture(t);
        glActiveTexture(GL_TEXTURE0);
        // White means `t` may be null, so it must not be read; the shared texel also keeps its own
        // settings.
        if (h != white) applyTextureSettings(h, t->mipmaps && t->filterMode != TextureFilter::Point);
        glBindTexture(GL_TEXTURE_2D, h);
    }

    // Compares squared distances to avoid roots. A light exactly at its range still counts, and
    // the first of two equally near lights is kept. At range 10, a light 12 away gives 144 against
    // 100 and is passed over.
    Light* nearest(const std::vector<Light*>& lights, Vec3 p) {
        Light* best = nullptr;
        float bestD = 0;
        for (Light* l : lights) {
            float d = (l->transform().position() - p).sqrLength();
            if (d > l->range * l->range) continue;
            if (!best || d < bestD) best = l, bestD = d;
        }
        return best;
    }

    // Gives one draw its nearest point light and spot light, measured from the object's origin, so
    // a large mesh is lit by the same pair all over. Range 0 is the shader's off switch, and it
    // must be written when no light is near, or the previous draw's light would stay.
    void setLights(Vec3 at) {
        Light* p = nearest(points, at);
        Light* s = nearest(spots, at);
        auto colour = [](const Light* l) {
            return Vec3{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity};
        };
        if (p) {
            Vec3 pos = p->transform().position(), c = colour(p);
            glUniform4f(loc(lit, "uPoint"), pos.x, pos.y, pos.z, p->range);
            glUniform3f(loc(lit, "uPointColor"), c.x, c.y, c.z);
        } else {
            glUniform4f(loc(lit, "uPoint"), 0, 0, 0, 0);
        }
        if (s) {
            Vec3 pos = s->transform().position(), c = colour(s), d = s->transform().forward();
            glUniform4f(loc(lit, "uSpot"), pos.x, pos.y, pos.z, s->range);
            glUniform3f(loc(lit, "uSpotDir"), d.x, d.y, d.z);
            glUniform3f(loc(lit, "uSpotColor"), c.x, c.y, c.z);
            float outer = std::cos(s->spotAngle * 0.5f * kDeg2Rad);
            // The inner angle is held to 99% of the outer, because smoothstep is undefined when
            // its edges meet or cross. A 60 degree spot has an outer cosine of cos 30, about 0.87,
            // and a narrower inner cone has a larger cosine, which puts the edges in rising order.
            float inner = std::cos(std::min(s->innerSpotAngle, s->spotAngle * 0.99f) * 0.5f * kDeg2Rad);
            glUniform2f(loc(lit, "uSpotCos"), outer, inner);
        } else {
            glUniform4f(loc(lit, "uSpot"), 0, 0, 0, 0);
        }
    }

    // Sets what stays the same for every lit draw of this pass. It leaves the lit program in use,
    // which drawMeshes depends on, and needs viewProj and eye already set.
    void frameUniforms(Scene& scene, const Camera& cam) {
        glUseProgram(lit);
        glUniformMatrix4fv(loc(lit, "uViewProj"), 1, GL_FALSE, viewProj.data());
        glUniform1i(loc(lit, "uTex"), 0);
        glUniform3f(loc(lit, "uEye"), eye.x, eye.y, eye.z);
        Color a = settings->ambientColor;
        glUniform3f(loc(lit, "uAmbient"), a.r, a.g, a.b);
        Color skyTint = settings->skyColor;
        glUniform3f(loc(lit, "uSkyColor"), skyTint.r, skyTint.g, skyTint.b);

        Light* sun = pickSun(scene, cam);
        if (sun) {
            Vec3 d = sun->transform().forward();
            glUniform3f(loc(lit, "uSunDir"), d.x, d.y, d.z);
            glUniform3f(loc(lit, "uSunColor"), sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                        sun->color.b * sun->intensity);
        } else {
            // A black sun removes both its diffuse light and its highlight, so the direction need
            // not be set.
            glUniform3f(loc(lit, "uSunColor"), 0, 0, 0);
        }
        // The shader compares against 1.5 and 2.5, midway between these numbers, so the float
        // comparison does not have to be exact.
        float mode = 0;
        if (settings->fog)
            mode = settings->fogMode == RenderSettings::FogMode::Linear        ? 1.0f
                   : settings->fogMode == RenderSettings::FogMode::Exponential ? 2.0f
                                                                               : 3.0f;
        glUniform4f(loc(lit, "uFog"), mode, settings->fogDensity, settings->fogStartDistance, settings->fogEndDistance);
        Color f = settings->fogColor;
        glUniform3f(loc(lit, "uFogColor"), f.r, f.g, f.b);
        shadowMap.bind(lit, 1);
        const SkyDrawing& sky = SkyDrawing::of(scene.engine());
        SkyDome::bindClouds(lit, sky, sky.active ? texture(sky.cloudTexture) : white, 2);
        glUniform1f(loc(lit, "uCloudShadow"), sky.active && sky.cloudShadows ? sky.cloudShadowStrength : 0.0f);
    }

    // The directional light that lights the scene (the render settings' sun, else the brightest enabled one),
    // or null when it is off; also gathers the point and spot lights the camera sees.
    Light* pickSun(Scene& scene, const Camera& cam) {
        Light* sun = settings->sun.get();
        // Called for the shadow map and again for the uniforms, so the lists must start empty or
        // lights would be doubled.
        points.clear();
        spots.clear();
        for (Light* l : scene.findObjectsOfType<Light>()) {
            if (!l->enabled() || !cam.drawsLayer(l->gameObject().layer())) continue;
            if (l->type == Light::Type::Point) points.push_back(l);
            if (l->type == Light::Type::Spot) spots.push_back(l);
            if (l->type == Light::Type::Directional && !settings->sun &&
                (!sun || l->intensity > sun->intensity))
                sun = l;
        }
        // A sun from the settings has not passed the loop's tests, so it is tested here. If it is
        // off the result is null: no other directional light takes its place.
        return sun && sun->enabled() && sun->gameObject().activeInHierarchy() ? sun : nullptr;
    }

    // Depth from the sun for every shadow caster among the opaque draws (point and spot lights cast none).
    void drawShadowMap(Scene& scene, const Camera& cam, const std::vector<Draw>& opaque) {
        // Picks the sun by the same rule as the lighting, so shadows and light agree. When begin
        // returns false, no caster is drawn and end is not called.
        if (!shadowMap.begin(pickSun(scene, cam), *settings, eye, cam.transform().forward())) return;
        for (const Draw& d : opaque)
            if (d.castShadows) {
                // The caster takes the same palette as the visible mesh, so the shadow follows the
                // pose.
                skinning.use(shadowMap.program(), d.palette >= 0 ? &palettes[size_t(d.palette)] : nullptr);
                shadowMap.drawCaster(d.model, upload(d.keep).vao, GLsizei(d.sub.indexCount),
                                     uintptr_t(d.sub.indexStart) * sizeof(uint32_t));
            }
        shadowMap.end();
    }

    // Turns the enabled renderers on this camera's layers into draws, one per non-empty sub-mesh.
    // `eye` must be set first, since distances are taken from it.
    void collect(Scene& scene, const Camera& cam, std::vector<Draw>& opaque, std::vector<Draw>& transparent) {
        auto add = [&](Renderer& r, const std::shared_ptr<Mesh>& mesh, int palette = -1) {
            if (!mesh || mesh->positions.empty() || !mesh->valid()) return;
            if (!r.enabled() || !cam.drawsLayer(r.gameObject().layer())) return;
            Mat4 model = r.transform().localToWorldMatrix();
            Vec3 pos = r.transform().position();
            float dist = (pos - eye).sqrLength();
            for (size_t i = 0; i < mesh->subMeshCount(); ++i) {
                SubMesh sub = mesh->subMesh(i);
                if (sub.indexCount == 0) continue;
                const auto& slots = r.sharedMaterials();
                // Sub-meshes past the last slot reuse the last material, like an empty list draws nothing.
                if (slots.empty()) return;
                const Material* m = slots[std::min(i, slots.size() - 1)].get();
                if (!m) continue;
                (m->transparent() ? transparent : opaque)
                    .push_back({mesh.get(), mesh, model, pos, sub, m, dist, palette, r.castShadows, r.receiveShadows});
            }
        };
        for (MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>())
            if (auto* mf = r->getComponent<MeshFilter>()) add(*r, mf->mesh());
        size_t used = 0;
        for (SkinnedMeshRenderer* r : scene.findObjectsOfType<SkinnedMeshRenderer>()) {
            if (!r->enabled()) continue;
            if (used == palettes.size()) palettes.emplace_back();
            // The slot is used up only on success. A renderer in its bind pose gets -1, and the
            // next renderer reuses the same slot.
            int palette = r->boneMatrices(palettes[used]) ? int(used++) : -1;
            add(*r, r->sharedMesh, palette);
        }
        // Blending needs far surfaces first. Opaque draws stay unsorted because the depth test
        // settles them. The key is the object's origin, so sub-meshes of one object tie and their
        // order is not fixed.
        std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    }

    // Metallic and smoothness belong to the standard shaders; other materials are drawn as plain diffuse.
    void setSurface(const Material* m) {
        const std::string* name = m->shader ? &m->shader->name() : nullptr;
        bool standard = name && (*name == Shader::kStandard || *name == Shader::kStandardAlpha);
        auto value = [&](const char* key) { return standard ? math::clamp01(m->getFloat(key)) : 0.0f; };
        // Written for every draw, zeros included, so a metal drawn before does not leave its shine
        // on the next material.
        glUniform1f(loc(lit, "uMetallic"), value("_Metallic"));
        glUniform1f(loc(lit, "uSmoothness"), value("_Glossiness"));
    }

    void drawMeshes(const std::vector<Draw>& list) {
        for (const Draw& d : list) {
            GpuMesh& g = upload(d.keep);
            glBindVertexArray(g.vao);
            const Material* m = d.material;
            // A material without a shader counts as an error: magenta, unlit and with the white
            // texel, so the colour reaches the screen unchanged apart from fog.
            Shader::Kind kind = m->shader ? m->shader->kind() : Shader::Kind::Error;
            Color c = kind == Shader::Kind::Error ? Color(1, 0, 1, 1) : m->color;
            glUniform4f(loc(lit, "uColor"), c.r, c.g, c.b, c.a);
            glUniform1i(loc(lit, "uLit"), kind == Shader::Kind::Lit || kind == Shader::Kind::LitAlpha ? 1 : 0);
            setSurface(m);
            glUniformMatrix4fv(loc(lit, "uModel"), 1, GL_FALSE, d.model.data());
            skinning.use(lit, d.palette >= 0 ? &palettes[size_t(d.palette)] : nullptr);
            bindMaterialTexture(kind == Shader::Kind::Error ? nullptr : m);
            setLights(d.position);
            ShadowMap::setReceives(lit, d.receiveShadows);
            // The offset is in bytes: an indexStart of 36 becomes 144 with four-byte indices.
            glDrawElements(GL_TRIANGLES, GLsizei(d.sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(uintptr_t(d.sub.indexStart) * sizeof(uint32_t)));
            ++draws;
        }
    }

    // Queues two triangles, a-b-c and a-c-d. `ca` colours the a-d edge and `cb` the b-c edge, so
    // colour fades along u.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb) {
        fxVerts.push_back({a, ca, {0, 0}});
        fxVerts.push_back({b, cb, {1, 0}});
        fxVerts.push_back({c, cb, {1, 1}});
        fxVerts.push_back({a, ca, {0, 0}});
        fxVerts.push_back({c, cb, {1, 1}});
        fxVerts.push_back({d, ca, {0, 1}});
    }

    // Sends the queued vertices as one draw and empties the queue, which must happen before
    // another material's shapes are added. The effects program has to be in use. Without a
    // material the vertex colours show as they are, through a white colour and the white texel.
    void flushFx(const Material* m, bool round) {
        if (fxVerts.empty()) return;
        glBindVertexArray(fxVao);
        glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(fxVerts.size() * sizeof(FxVertex)), fxVerts.data(), GL_STREAM_DRAW);
        Color c = m ? m->color : Color::white();
        glUniform4f(loc(fx, "uColor"), c.r, c.g, c.b, c.a);
        glUniform1i(loc(fx, "uRound"), round ? 1 : 0);
        bindMaterialTexture(m);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(fxVerts.size()));
        fxVerts.clear();
        ++draws;
    }

    void triangle(Vec3 a, Vec3 b, Vec3 c, Color col) {
        fxVerts.push_back({a, col, {0.5f, 0.5f}});
        fxVerts.push_back({b, col, {0, 0}});
        fxVerts.push_back({c, col, {1, 0}});
    }

    // A fan about `centre` from `from` turning by `angle` radians towards `towards` (unit vectors at right
    // angles), in `steps` triangles.
    void arc(Vec3 centre, Vec3 from, Vec3 towards, float angle, float radius, int steps, Color col) {
        Vec3 prev = centre + from * radius;
        for (int k = 1; k <= steps; ++k) {
            float t = angle * float(k) / float(steps);
            Vec3 next = centre + (from * std::cos(t) + towards * std::sin(t)) * radius;
            triangle(centre, prev, next, col);
            prev = next;
        }
    }

    // Rounded joins on the outer side of each bend and rounded ends: `numCornerVertices` and `numCapVertices`
    // vertices between the edges of the strip (none: square joins and ends, as the strip alone draws them).
    void lineJoinsAndCaps(const LineRenderer& l, const std::vector<Vec3>& pts, Vec3 planeNormal) {
        // drawLines skips lines with a position count below 2, which keeps this divisor above
        // zero.
        const float last = float(pts.size() - 1);
        // Direction and sideways vector of the segment from point i to i + 1. Both segments of a
        // bend pass the same `from`, so the angle between their sides comes from the bend and not
        // from two different view directions.
        auto sideAt = [&](size_t i, Vec3 from) {
            Vec3 dir = (pts[i + 1] - pts[i]).normalized();
            Vec3 n = l.alignment == LineRenderer::Alignment::View ? (eye - from) : planeNormal;
            return std::pair{dir, cross(dir, n).normalized()};
        };
        auto colourAt = [&](size_t i) { return math::lerp(l.startColor, l.endColor, float(i) / last); };
        if (l.numCornerVertices > 0) {
            for (size_t i = 1; i + 1 < pts.size(); ++i) {
                auto [d0, s0] = sideAt(i - 1, pts[i]);
                auto [d1, s1] = sideAt(i, pts[i]);
                // Rounding can push the dot product of unit vectors just past 1, where acos gives
                // NaN.
                float c = std::clamp(dot(s0, s1), -1.0f, 1.0f);
                if (c > 0.99999f) continue;  // straight on
                // The gap opens on the side the line turns away from.
                float outer = dot(d1, s0) > 0 ? -1.0f : 1.0f;
                // Worked case: a line turning from +x to +y with plane normal +z has s0 = -y and
                // s1 = +x. The new direction against s0 gives -1, so the outer sign is +1 and the
                // fan turns 90 degrees from -y to +x, outside the bend.
                Vec3 from = s0 * outer, to = s1 * outer;
                Vec3 towards = (to - from * c).normalized();
                // On a full reversal `to` is the opposite of `from` and nothing is left at right
                // angles; the old direction then carries the half circle round the tip.
                if (towards.sqrLength() < 1e-12f) towards = d0;  // turned right back
                // The extra vertices split the arc into one more triangle than their number: 3
                // corner vertices give 4.
                arc(pts[i], from, towards, std::acos(c), l.widthAt(float(i) / last) * 0.5f,
                    l.numCornerVertices + 1, colourAt(i));
            }
        }
        if (l.numCapVertices > 0) {
            const size_t n = pts.size();
            auto [d0, s0] = sideAt(0, pts[0]);
            // Half a circle from one edge to the other, passing behind the start; the end cap
            // below passes ahead of the last point instead.
            arc(pts[0], -s0, -d0, kPi, l.widthAt(0) * 0.5f, l.numCapVertices + 1, colourAt(0));
            auto [d1, s1] = sideAt(n - 2, pts[n - 1]);
            arc(pts[n - 1], s1, d1, kPi, l.widthAt(1) * 0.5f, l.numCapVertices + 1, colourAt(n - 1));
        }
    }

    void drawLines(Scene& scene, const Camera& cam) {
        for (LineRenderer* l : scene.findObjectsOfType<LineRenderer>()) {
            // One point makes no segment, and the divisions by the point count less one would be
            // by zero.
            if (!l->enabled() || !cam.drawsLayer(l->gameObject().layer()) || l->positionCount() < 2) continue;
            auto pts = l->worldPositions();
            Vec3 planeNormal = l->transform().forward();
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                Vec3 a = pts[i], b = pts[i + 1], dir = (b - a).normalized();
                Vec3 n = l->alignment == LineRenderer::Alignment::View ? (eye - a) : planeNormal;
                // Perpendicular to the segment and to `n`, so the strip lies flat to the eye in
                // view alignment and flat to the object's forward direction otherwise.
                Vec3 side = cross(dir, n).normalized();
                // Runs by point index, not by length: with 5 points, segment 1 covers 0.25 to 0.5
                // however long it is.
                float ta = float(i) / float(pts.size() - 1), tb = float(i + 1) / float(pts.size() - 1);
                Vec3 sa = side * (l->widthAt(ta) * 0.5f), sb = side * (l->widthAt(tb) * 0.5f);
                quad(a - sa, b - sb, b + sb, a + sa, math::lerp(l->startColor, l->endColor, ta),
                     math::lerp(l->startColor, l->endColor, tb));
            }
            lineJoinsAndCaps(*l, pts, planeNormal);
            flushFx(l->sharedMaterial().get(), false);
        }
    }

    // A particle drawn from where it was `seconds` ago to where it is, as wide as its size, facing the eye.
    void streak(const ParticleSystem::Particle& p, float seconds) {
        // At 10 metres per second and 0.05 seconds the tail lies 0.5 metres back.
        Vec3 tail = p.position - p.velocity * seconds;
        Vec3 side = cross(p.position - tail, eye - p.position).normalized() * (p.size * 0.5f);
        // Same colour with zero alpha, so the streak thins out towards its tail instead of
        // darkening.
        Color faded{p.color.r, p.color.g, p.color.b, 0};
        quad(tail - side, p.position - side, p.position + side, tail + side, faded, p.color);
    }

    void drawParticles(Scene& scene, const Camera& cam) {
        Vec3 right = cam.transform().right(), up = cam.transform().up();
        for (ParticleSystem* ps : scene.findObjectsOfType<ParticleSystem>()) {
            if (!ps->enabled() || !cam.drawsLayer(ps->gameObject().layer()) || ps->particles().empty()) continue;
            const bool streaks = ps->velocityStretch > 0;
            for (const auto& p : ps->particles()) {
                if (streaks) {
                    streak(p, ps->velocityStretch);
                    continue;
                }
                Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
                quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, p.color, p.color);
            }
            // Streaks go without the round fade, because it reaches zero at u = 1, where a
            // streak's bright head lies.
            flushFx(ps->sharedMaterial().get(), !streaks);
        }
    }

    // Each enabled sprite as a quad about its object's position, square to the camera's view, its picture
    // upright (the texture's top row at the top) and tinted by its colour.
    void drawSprites(Scene& scene, const Camera& cam) {
        Vec3 right = cam.transform().right(), up = cam.transform().up();
        for (SpriteRenderer* s : scene.findObjectsOfType<SpriteRenderer>()) {
            if (!s->enabled() || !cam.drawsLayer(s->gameObject().layer())) continue;
            const Vec3 p = s->transform().position(), r = right * (s->size.x * 0.5f), u = up * (s->size.y * 0.5f);
            const Color plain = Color::white();
            // v is 1 at the bottom because the first picture row is the top one and the effects
            // shader passes UVs on without flipping them.
            fxVerts.push_back({p - r - u, plain, {0, 1}});
            fxVerts.push_back({p + r - u, plain, {1, 1}});
            fxVerts.push_back({p + r + u, plain, {1, 0}});
            fxVerts.push_back({p - r - u, plain, {0, 1}});
            fxVerts.push_back({p + r + u, plain, {1, 0}});
            fxVerts.push_back({p - r + u, plain, {0, 0}});
            glBindVertexArray(fxVao);
            glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(fxVerts.size() * sizeof(FxVertex)), fxVerts.data(), GL_STREAM_DRAW);
            glUniform4f(loc(fx, "uColor"), s->color.r, s->color.g, s->color.b, s->color.a);
            glUniform1i(loc(fx, "uRound"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture(s->sprite));
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(fxVerts.size()));
            fxVerts.clear();
            ++draws;
        }
    }

    // The camera's view (none: only the clear) into the bound framebuffer of the given size.
    void drawWorld(Scene& scene, Camera* cam, int width, int height);

    // A camera's target texture on the GPU: its colour storage, a depth buffer and the framebuffer of both.
    struct TargetBuffers {
        std::weak_ptr<Texture> texture;
        GLuint fbo = 0, depth = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const Texture*, TargetBuffers> targets;

    // Returns a framebuffer that draws into the texture, rebuilding the storage only when the size
    // differs or the texture was not yet a target. It may return without binding, so the caller
    // binds.
    GLuint targetFramebuffer(const std::shared_ptr<Texture>& t) {
        TargetBuffers& b = targets[t.get()];
        if (b.texture.lock() != t) {
            if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
            if (b.depth) glDeleteRenderbuffers(1, &b.depth);
            b = TargetBuffers{t, 0, 0, 0, 0};
        }
        if (b.fbo && b.width == t->width() && b.height == t->height() && t->gpu.renderTarget) return b.fbo;
        if (!t->gpu.handle) glGenTextures(1, &t->gpu.handle);
        // Makes texture() sample this GL image from now on instead of uploading pixels.
        t->gpu.renderTarget = true;
        glBindTexture(GL_TEXTURE_2D, t->gpu.handle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minification filter expects mipmaps, and this image has none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (!b.fbo) glGenFramebuffers(1, &b.fbo);
        if (!b.depth) glGenRenderbuffers(1, &b.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t->width(), t->height());
        glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->gpu.handle, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
        b.width = t->width(), b.height = t->height();
        return b.fbo;
    }

    // Every enabled camera with a target texture draws into it, with its own mask and clear.
    void drawTargets(Scene& scene) {
        for (Camera* c : scene.findObjectsOfType<Camera>()) {
            const std::shared_ptr<Texture>& t = c->targetTexture;
            if (!c->enabled() || !t || t->width() <= 0 || t->height() <= 0) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer(t));
            drawWorld(scene, c, t->width(), t->height());
        }
    }

    void drawSky(const SkyDrawing& sky, const Camera& cam, float aspect) {
        // Half the view's height at distance 1: 60 degrees gives tan 30, about 0.58, and an aspect
        // of 1.5 makes half the width 0.87.
        float tanY = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
        GLuint clouds = texture(sky.cloudTexture);
        skyDome.draw(sky, clouds, eye, cam.transform().rotation(), {tanY * aspect, tanY});
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() = default;  // GL objects go with the context the window destroys

bool GLRenderer::initialize() {
    Impl& i = *impl_;
    // GLSL functions must be declared before use, so the helper sources come first and main last.
    const std::string litVertex = std::string(GLSkinning::glsl()) + kLitVertex;
    i.lit = link(litVertex, std::string(ShadowMap::fragmentGlsl()) + SkyDome::cloudGlsl() + kLitFragment);
    i.fx = link(kFxVertex, kFxFragment);
    // The order matters: skinning is attached to the shadow map's program only after the shadow
    // map's own initialize has run. The first failure stops the chain.
    if (!i.lit || !i.fx || !i.skinning.attach(i.lit) || !i.shadowMap.initialize() ||
        !i.skinning.attach(i.shadowMap.program()) || !i.skyDome.initialize())
        return false;
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &i.white);
    glBindTexture(GL_TEXTURE_2D, i.white);
    // Multiplying by white changes nothing, so untextured materials use the same shader path.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &i.fxVao);
    glGenBuffers(1, &i.fxVbo);
    // The vertex array remembers these pointers and their buffer, so later draws bind it and only
    // refill the buffer.
    glBindVertexArray(i.fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.fxVbo);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, pos)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, uv)));
    i.anisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    glGetIntegerv(GL_MAX_SAMPLES, &i.maxSamples);
    return true;
}

void GLRenderer::Impl::drawWorld(Scene& scene, Camera* cam, int width, int height) {
    Impl& i = *this;
    std::vector<Draw> opaque, transparent;
    if (cam) {
        i.eye = cam->transform().position();
        i.collect(scene, *cam, opaque, transparent);
        i.drawShadowMap(scene, *cam, opaque);
    }
    glViewport(0, 0, width, height);
    const SkyDrawing& dynamicSky = SkyDrawing::of(scene.engine());
    // Without a weather system drawing its sky, the scene's sky material (if any) is the static sky.
    Color sky = cam && cam->clearFlags == Camera::ClearFlags::SolidColor ? cam->backgroundColor
                : dynamicSky.active                                     ? i.settings->skyColor
                                                                        : i.settings->staticSkyColor();
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear obeys the depth mask, so with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam) return;
    if (dynamicSky.active && cam->clearFlags == Camera::ClearFlags::Skybox)
        drawSky(dynamicSky, *cam, float(width) / float(height));

    i.viewProj = cam->projectionMatrix(float(width) / float(height)) * cam->viewMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // our front faces wind clockwise on screen
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    i.frameUniforms(scene, *cam);
    i.drawMeshes(opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by nearer opaque ones but write no depth, so they do
    // not cut out those drawn after them. The effects below keep this state.
    glDepthMask(GL_FALSE);
    i.drawMeshes(transparent);

    // Strips and camera-facing quads have no fixed winding on screen, so culling could drop them.
    glDisable(GL_CULL_FACE);
    glUseProgram(i.fx);
    glUniformMatrix4fv(i.loc(i.fx, "uViewProj"), 1, GL_FALSE, i.viewProj.data());
    glUniform1i(i.loc(i.fx, "uTex"), 0);
    i.drawLines(scene, *cam);
    i.drawParticles(scene, *cam);
    i.drawSprites(scene, *cam);

    // Leave the state the widget layer expects.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    i.purgeMeshes();
    i.purgeTextures();
}

void GLRenderer::render(Scene& scene, int width, int height) {
    Impl& i = *impl_;
    i.draws = 0;
    if (!i.lit || width <= 0 || height <= 0) return;
    i.settings = &RenderSettings::of(scene.engine());
    // Multi-sampling and render scale draw offscreen, then resolve and stretch into the window's framebuffer.
    GLint window = 0;
    // The window's framebuffer need not be 0 when a toolkit draws into its own, so the bound one
    // is read here and put back later.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    // Runs before the window's view, so a surface showing a target has this frame's picture.
    i.drawTargets(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
    const int samples = std::min(i.settings->effectiveMsaa(), i.maxSamples);
    const float scale = i.settings->effectiveRenderScale();
    // At 1920 by 1080 a scale of 0.5 gives 960 by 540; the floor of 1 keeps tiny windows from
    // rounding to zero.
    const int w = std::max(1, int(std::lround(float(width) * scale))), h = std::max(1, int(std::lround(float(height) * scale)));
    const bool resized = w != width || h != height;
    if (samples > 1) i.multisampled.ensure(w, h, samples);
    if (resized) i.scaled.ensure(w, h, 1);
    if (samples > 1 || resized) glBindFramebuffer(GL_FRAMEBUFFER, samples > 1 ? i.multisampled.fbo : i.scaled.fbo);

    i.drawWorld(scene, Camera::current(scene), w, h);

    // With 4 samples at half scale, this resolves 960 by 540 into `scaled`, and the next line
    // stretches that to 1920 by 1080. With only one of the two features on, the next line does the
    // whole job.
    if (samples > 1 && resized) blit(i.multisampled.fbo, w, h, i.scaled.fbo, w, h);
    if (samples > 1 || resized) blit(resized ? i.scaled.fbo : i.multisampled.fbo, w, h, GLuint(window), width, height);
    // The blits left separate read and draw bindings; this sets both back to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
    glViewport(0, 0, width, height);
}

// Counts the draw calls of the last render, camera targets included; shadow casters and the sky
// dome are not counted.
int GLRenderer::lastDrawCount() const { return impl_->draws; }

size_t GLRenderer::uploadedTextureCount() const { return impl_->textures.size(); }

}  // namespace engine
