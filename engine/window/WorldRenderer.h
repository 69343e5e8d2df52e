#pragma once
// What the window asks of the 3D back end each frame. The window owns the OpenGL context; the renderer draws
// the scene's world into the current framebuffer before the widgets are drawn on top.
namespace engine {

class Scene;

class WorldRenderer {
public:
    virtual ~WorldRenderer() = default;
    // Called once, with the window's OpenGL context current.
    virtual bool initialize() = 0;
    // Draws the world of `scene` into the current framebuffer of the given size in pixels.
    virtual void render(Scene& scene, int width, int height) = 0;
};

}  // namespace engine
