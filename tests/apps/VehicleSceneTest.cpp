// Runs the vehicle test scene headless, as the screenshot test runs the executable: its scripted drive prints
// its figures and its verdict is the exit code.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/common/TestWorld.h"

extern char** environ;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// The game with these arguments, its standard output read to the end (no shell in between).
GameRun runGame(const std::vector<std::string>& args) {
    GameRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, TRUCKGAME_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

GameRun vehicleScene(const std::string& seconds, const testing_support::TempDir& data) {
    return runGame({"truckgame", "--test-scene", "vehicle", "--headless", "--seconds", seconds, "--data-dir",
                    data.path().string()});
}

}  // namespace

TEST(VehicleScene, TheScriptedDriveEndsWithEveryCheckHeldAndExitsZero) {
    testing_support::TempDir data;
    GameRun run = vehicleScene("90", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* phase : {"start", "drive", "reverse", "hitch", "tow", "unhitch", "park"})
        EXPECT_NE(run.output.find(std::string("phase ") + phase), std::string::npos) << phase;
    EXPECT_NE(run.output.find("hitch: linked"), std::string::npos);
    EXPECT_NE(run.output.find("vehicle test drive: passed"), std::string::npos) << run.output;
    // The same drive again gives the same figures to the last digit.
    testing_support::TempDir again;
    EXPECT_EQ(vehicleScene("90", again).output, run.output);
}

TEST(VehicleScene, ExitsOneUntilTheDriveHasEnded) {
    testing_support::TempDir data;
    GameRun run = vehicleScene("20", data);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.find("vehicle test drive:"), std::string::npos) << "no verdict before the end";
}
