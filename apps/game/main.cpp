// The game executable: runs the game scene in a window, or headless for tests and servers.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/game/GameOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/scene/GameScene.h"

namespace {
int runHeadless(const GameOptions& options) {
    engine::Engine engine;
    game::installServices(engine, options.dataDir);
    engine.loadScene(game::buildGameScene);
    engine::HeadlessRunner runner(engine);
    if (options.seconds) {
        runner.runFor(*options.seconds);
    } else {
        while (!engine.quitRequested()) runner.runFrames(1);
    }
    engine.notifyApplicationQuit();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    GameOptions options = GameOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        if (options.error != "help") std::fprintf(stderr, "%s\n", options.error.c_str());
        std::fprintf(stderr, "%s\n", GameOptions::usage());
        return options.error == "help" ? 0 : 2;
    }
    if (options.headless) return runHeadless(options);
    engine::Log::warning("No window back end in this build yet; running headless");
    return runHeadless(options);
}
