// The game executable: runs the game scene (or a test scene) in a window, or headless for tests and servers.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/game/GameOptions.h"
#include "apps/game/TestScenes.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/window/FramePacer.h"
#include "engine/window/GameWindow.h"
#include "engine/window/SdlClipboard.h"
#include "game/scene/GameScene.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 64.0f;
const auto processStart = std::chrono::steady_clock::now();

// The game's scene is build index 0, which its reload button loads again; a test scene runs by its builder.
void loadFirstScene(engine::Engine& engine, const GameOptions& options) {
    engine.addScene(0, game::buildGameScene);
    if (options.testScene)
        engine.loadScene(findTestScene(*options.testScene)->build);
    else
        engine.loadSceneByIndex(0);
}

// Start-up figures of a headless game run: wall time from the start of the process to the first frame of
// the loading screen, and to the frame the menu opens (after the slideshow's game time).
class StartupReport {
public:
    explicit StartupReport(bool enabled) : enabled_(enabled) {}
    void afterFrame(engine::Engine& engine) {
        if (!enabled_ || menuSeen_) return;
        if (!firstFrameSeen_) {
            firstFrameSeen_ = true;
            std::printf("start-up: first frame of the loading screen after %.1f ms\n", elapsedMs());
        }
        if (game::menuOpen(engine.scene())) {
            menuSeen_ = true;
            std::printf("start-up: menu ready after %.1f ms (%.2f s of game time)\n", elapsedMs(),
                        double(engine.time().time));
        }
        std::fflush(stdout);
    }

private:
    double elapsedMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    }
    bool enabled_;
    bool firstFrameSeen_ = false;
    bool menuSeen_ = false;
};

int runHeadless(const GameOptions& options) {
    engine::Engine engine;
    engine.setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(engine));  // no sound card
    game::installServices(engine, options.dataDir);
    loadFirstScene(engine, options);
    engine::HeadlessRunner runner(engine, kFixedFrameTime);
    StartupReport report(!options.testScene);
    runner.runSession(options.seconds, [&] { report.afterFrame(engine); });
    return engine.exitCode();
}

// With --seconds the game steps that much game time in fixed frames (as headless does), so a screenshot shows
// the same moment on every machine; without it, frames follow the clock until the window is closed, held to the
// render settings' frame-rate target and vertical sync.
int runWindowed(const GameOptions& options) {
    engine::Engine engine;
    game::installServices(engine, options.dataDir);
    engine::GameWindow window;
    auto world = std::make_unique<engine::GLRenderer>();
    if (!window.open({options.width, options.height, "Truck Game"}, std::move(world))) return 1;
    engine::DeviceFacts::of(engine).videoMemoryMB = window.videoMemoryMB();
    engine.setService<engine::Clipboard>(std::make_unique<engine::SdlClipboard>());
    loadFirstScene(engine, options);
    const engine::RenderSettings& quality = engine::RenderSettings::of(engine);
    engine::FramePacer pacer = engine::FramePacer::system();

    const bool fixed = options.seconds.has_value();
    const long frames = fixed ? std::max(1L, long(std::ceil(*options.seconds / kFixedFrameTime - 1e-9))) : -1;
    auto last = std::chrono::steady_clock::now();
    bool saved = !options.screenshot;
    for (long i = 0; frames < 0 || i < frames; ++i) {
        if (!window.pollEvents(engine) || engine.quitRequested()) break;
        auto now = std::chrono::steady_clock::now();
        const float real = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        engine.step(fixed ? kFixedFrameTime : real);
        window.render(engine.scene());
        if (options.screenshot && i + 1 == frames) saved = window.saveScreenshot(*options.screenshot);
        if (!fixed) window.applyVSyncCount(quality.vSyncCount);
        window.present();
        if (!fixed) pacer.pace(quality.targetFrameRate);
    }
    engine.notifyApplicationQuit();
    return saved ? engine.exitCode() : 1;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options = GameOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.error.empty() && options.testScene && !findTestScene(*options.testScene))
        options.error = "unknown test scene " + *options.testScene + " (there are: " + testSceneNames() + ")";
    if (!options.error.empty()) {
        if (options.error != "help") std::fprintf(stderr, "%s\n", options.error.c_str());
        std::fprintf(stderr, "%s\n", GameOptions::usage());
        return options.error == "help" ? 0 : 2;
    }
    return options.headless ? runHeadless(options) : runWindowed(options);
}
