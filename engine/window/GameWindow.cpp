/*
 * Keeps an SDL window with its OpenGL context and draws each frame in two layers, the world first
 * and the interface over it through ImGui. The window's state hangs off one Impl, which open()
 * fills step by step; its flags and handles tell the destructor how far that got, so a failed open
 * simply returns. In a frame, pollEvents() drains SDL's queue into the engine, render() fills the
 * back buffer and present() swaps it. readPixels() and saveScreenshot() read that same back
 * buffer, so they belong between render() and present(): its content is undefined after the swap.
 */
#include "engine/window/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Picture.h"
#include "engine/platform/Files.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"
#include "engine/window/SdlInput.h"
#include "engine/window/UiPainter.h"
#include "engine/window/WindowPauseEvents.h"

namespace engine {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    bool sdl = false;
    std::unique_ptr<WorldRenderer> world;
    UiPainter painter;
    SdlInput input;
    WindowPauseEvents pause;
    int vSyncCount = -1;  // the count last applied
    int swapInterval = 1;

    // Releases only what open() reached. ImGui's backends go first because they still need the
    // context and the window, and the sensor is closed before SDL_Quit ends the subsystem it
    // belongs to.
    ~Impl() {
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        input.closeAccelerometer();
        if (sdl) SDL_Quit();
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}
GameWindow::~GameWindow() = default;

bool GameWindow::open(const WindowOptions& options, std::unique_ptr<WorldRenderer> world) {
    // Without these hints SDL makes mouse events out of touches and touches out of mouse events,
    // so one press would arrive twice, under two finger numbers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error("Cannot open a window: ", SDL_GetError());
        return false;
    }
    impl_->sdl = true;
    // Tilt steering reads level where the device has no accelerometer or its sensors do not start.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) impl_->input.openAccelerometer();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        Log::error("Cannot open a window: ", SDL_GetError());
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33. It needs
    // a current context, which SDL_GL_CreateContext leaves behind; the null test therefore comes
    // first.
    if (!impl_->context || epoxy_gl_version() < 33) {
        Log::error("OpenGL 3.3 is not available: ", impl_->context ? "old driver" : SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(1);
    // Matches the interval just asked for, so a later applyVSyncCount(1) returns without calling
    // the driver.
    impl_->vSyncCount = 1;
    SDL_StartTextInput();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    impl_->imgui = true;
    ImGui_ImplSDL2_InitForOpenGL(impl_->window, impl_->context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    impl_->painter.loadFonts();

    impl_->world = std::move(world);
    // Runs with the context current. A renderer that fails is dropped and the window still opens;
    // render() then skips the world.
    if (impl_->world && !impl_->world->initialize()) {
        Log::error("The 3D renderer did not start; drawing the sky only");
        impl_->world.reset();
    }
    Log::info("Window open: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Gives 0 by 0 until the window exists. On high-density screens this is larger than the window
// size SDL reports in points.
Vec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {float(w), float(h)};
}

bool GameWindow::pollEvents(Engine& engine) {
    const Vec2 size = drawableSize();
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
    // Mouse events come in points while the engine works in pixels: a drawing area 2560 wide in a
    // window of 1280 points gives 2. A window without width falls back to 1.
    const float pixelsPerPoint = pointsW > 0 ? size.x / float(pointsW) : 1.0f;
    engine.scene().system<EventSystem>().setScreenSize(size);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Only noted here, so the rest of the queue is still handled and endEvents() still runs in
        // the closing frame.
        if (e.type == SDL_QUIT) open = false;
        impl_->pause.handle(e, engine);
        impl_->input.handle(e, engine, size.x, size.y, pixelsPerPoint);
    }
    impl_->input.endEvents(engine);
    return open;
}

void GameWindow::render(Scene& scene) {
    const Vec2 size = drawableSize();
    const int w = int(size.x), h = int(size.y);
    scene.system<EventSystem>().setScreenSize(size);
    glViewport(0, 0, w, h);
    glClearColor(skyColor.r, skyColor.g, skyColor.b, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (impl_->world) impl_->world->render(scene, w, h);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The interface is laid out in drawing-area pixels.
    ImGuiIO& io = ImGui::GetIO();
    // The SDL backend has just set the size in points and a framebuffer scale. Both are replaced
    // before ImGui::NewFrame() reads them: 1280 points at scale 2 become 2560 pixels at scale 1.
    io.DisplaySize = ImVec2(size.x, size.y);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    impl_->painter.paint(buildUiDrawList(scene), size.y);
    ImGui::Render();
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    impl_->painter.collectTextures();
}

void GameWindow::present() { SDL_GL_SwapWindow(impl_->window); }

void GameWindow::applyVSyncCount(int count) {
    if (!impl_->context || count == impl_->vSyncCount) return;
    // Remembered before the driver answers, so a refused count of 2 is not tried again each frame.
    // The refusal falls through to the last branch, which asks for 1 instead.
    impl_->vSyncCount = count;
    if (count == 0) {
        impl_->swapInterval = 0;
    } else if (count == 2 && SDL_GL_SetSwapInterval(2) == 0) {
        impl_->swapInterval = 2;
        return;
    } else {
        impl_->swapInterval = 1;
    }
    SDL_GL_SetSwapInterval(impl_->swapInterval);
}

int GameWindow::requestedSwapInterval() const { return impl_->swapInterval; }

int GameWindow::swapInterval() const { return impl_->context ? SDL_GL_GetSwapInterval() : 0; }

namespace {

// The memory queries' names, in case the GL headers lack the extensions.
constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;  // kB
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;     // kB, first of four values
constexpr int kRendererVideoMemoryMesa = 0x8187;      // MB
using QueryRendererInteger = int (*)(int attribute, unsigned int* value);

}  // namespace

// The first extension found decides the answer, even when its value comes to 0. The first two
// report kilobytes, so 8388608 becomes 8192 MB; the ATI figure is free texture memory, not the
// total.
int GameWindow::videoMemoryMB() const {
    if (!impl_->context) return 0;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(kDedicatedVideoMemoryNvx, &kb);
        return std::max(0, kb / 1024);
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        // The driver writes four integers for this query, so the array needs all four although
        // only the first is used.
        GLint kb[4] = {0, 0, 0, 0};
        glGetIntegerv(kTextureFreeMemoryAti, kb);
        return std::max(0, kb[0] / 1024);
    }
    auto query = reinterpret_cast<QueryRendererInteger>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int mb = 0;
    // The pointer is null where the function is not exported. The cap keeps the unsigned value
    // within int.
    if (query && query(kRendererVideoMemoryMesa, &mb)) return int(std::min(mb, 1u << 30));
    return 0;
}

std::vector<uint8_t> GameWindow::readPixels(int& width, int& height) const {
    const Vec2 size = drawableSize();
    width = int(size.x);
    height = int(size.y);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; pictures are top-down.
    const size_t row = size_t(width) * 4;
    // Rows are copied in reverse order: at height 720, row 0 of the result comes from row 719 of
    // the read. Four bytes a pixel make each row a multiple of the pack alignment, so there is no
    // padding to skip.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[size_t(height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the screen is opaque
    return flipped;
}

bool GameWindow::saveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    auto pixels = readPixels(w, h);
    auto png = encodePng(pixels.data(), w, h);
    if (!png) {
        Log::error("Screenshot not saved: ", png.error());
        return false;
    }
    if (auto written = Files::writeAllBytes(path, *png); !written) {
        Log::error("Screenshot not saved: ", written.error());
        return false;
    }
    Log::info("Screenshot saved: ", path);
    return true;
}

}  // namespace engine
