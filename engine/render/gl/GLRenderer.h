#pragma once
// The OpenGL 3.3 core back end (its GLSL also builds as OpenGL ES 3.0): draws the current camera's view of a
// scene with forward lighting (the sun plus the nearest point and spot light of each object), textures with
// mipmaps, alpha blending, fog and the sky colour, line renderers, particles and world sprites; the sun's shadow map (ShadowMap)
// and, while a sky fills the SkyDrawing values, the dynamic sky (SkyDome) with its clouds' shadows on the ground.
// The render settings' multi-sampling and render scale draw offscreen and are resolved into the window's
// framebuffer. GL objects live in the pimpl.
#include <memory>

#include "engine/window/WorldRenderer.h"

namespace engine {

class RenderSettings;

class GLRenderer : public WorldRenderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    bool initialize() override;
    void render(Scene& scene, int width, int height) override;

    // Meshes drawn in the last frame (for tests and the frame counter).
    int lastDrawCount() const;
    // Pictures held on the GPU for live textures (render targets aside).
    size_t uploadedTextureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
