/*
 * Sets up what tests run in: a temporary folder of their own, an engine with a scene already
 * loaded, and the folders fixtures and content come from, which environment variables can
 * override.
 */
#include "tests/common/TestWorld.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The counter separates folders within a process, the pid and random number those of different
    // runs.
    auto name = "truckgame-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(rd());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(float frameTime) : runner_(engine_, frameTime) {
    engine::Log::setConsoleEnabled(std::getenv("TRUCKGAME_TEST_LOG") != nullptr);
    // A fixed seed makes random draws repeat from run to run.
    engine_.random().seed(12345);
    engine_.loadScene({});
}

TestWorld::~TestWorld() = default;

std::filesystem::path sourceDir() {
    const char* s = std::getenv("TRUCKGAME_SOURCE_DIR");
    return s ? std::filesystem::path(s) : std::filesystem::path(TRUCKGAME_SOURCE_ROOT);
}

std::filesystem::path contentDir() {
    const char* s = std::getenv("TRUCKGAME_CONTENT_DIR");
    return s && *s ? std::filesystem::path(s) : std::filesystem::path(TRUCKGAME_CONTENT_ROOT);
}

}  // namespace testing_support
