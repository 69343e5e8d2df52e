#pragma once
// A headless world for tests: an engine with a fixed frame time, a temporary data folder and a log capture.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace testing_support {

// A folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    explicit TestWorld(float frameTime = 1.0f / 64.0f);
    ~TestWorld();

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.scene(); }
    engine::HeadlessRunner& runner() { return runner_; }
    engine::LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }

    // Builds the scene with `builder` as a scene load does (every creation, then every start).
    void load(engine::Engine::SceneBuilder builder) { engine_.loadScene(std::move(builder)); }
    void runFrames(int n) { runner_.runFrames(n); }
    void runFor(double seconds) { runner_.runFor(seconds); }
    bool runUntil(const std::function<bool()>& p, double timeout) { return runner_.runUntil(p, timeout); }

private:
    engine::LogCapture log_;
    TempDir dataDir_;
    engine::Engine engine_;
    engine::HeadlessRunner runner_;
};

// Folder of the source tree (for fixtures committed with the tests).
std::filesystem::path sourceDir();
// The game's content folder made by the build (pictures, models, sounds).
std::filesystem::path contentDir();

}  // namespace testing_support
