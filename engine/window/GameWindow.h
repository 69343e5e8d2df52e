#pragma once
// The game's window: an OpenGL 3.3 core context (keeping to what OpenGL ES 3.0 also has), the 3D world drawn
// by a WorldRenderer (or a plain sky without one) and the interface of the active canvases on top. Mouse and
// touch become finger events of the scene's event system; keyboard and game controllers become input state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/window/WorldRenderer.h"

namespace engine {

class Engine;
class Scene;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Truck Game";
};

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and its context; false (with the reason logged) when there is no display or no GL 3.3.
    bool open(const WindowOptions& options, std::unique_ptr<WorldRenderer> world = nullptr);
    // Reads the window's events into the engine's input and the scene's event system; false once the player
    // closes the window.
    bool pollEvents(Engine& engine);
    // Draws the world and the interface into the back buffer.
    void render(Scene& scene);
    void present();
    // The vertical-sync count of the render settings as the swap interval: 0 off, 1 on, 2 where the driver
    // takes it (else 1), other values 1. Asks the driver only when the count changes.
    void applyVSyncCount(int count);
    // The swap interval last asked of the driver (after the fall-back to 1), and the one the driver reports
    // (drivers without swap control keep theirs).
    int requestedSwapInterval() const;
    int swapInterval() const;
    // Video memory in MB as the GL driver reports it (NVX or ATI memory extension, Mesa's renderer query);
    // 0 when it reports none.
    int videoMemoryMB() const;
    // Size of the drawing area in pixels.
    Vec2 drawableSize() const;
    // The back buffer as RGBA8, rows from the top down.
    std::vector<uint8_t> readPixels(int& width, int& height) const;
    // Writes the back buffer as PNG (beside the target first, then renamed over it).
    bool saveScreenshot(const std::string& path) const;

    Color skyColor{0.53f, 0.73f, 0.90f, 1};

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
