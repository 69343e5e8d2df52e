// Runs the game executable under a virtual X server and looks at its screenshot, as a person would.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image/Picture.h"
#include "tests/common/TestWorld.h"

extern char** environ;

namespace {

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

pid_t spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A virtual X server on a display number it picks itself (-displayfd), stopped when the object goes.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_ = spawn(xvfb, {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                     currentEnvironment(), &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number once it takes connections.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        while (pid_ > 0 && ::poll(&p, 1, 30000) == 1) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitFor(pid_);
        }
    }
    const std::string& display() const { return display_; }

    static std::vector<std::string> currentEnvironment() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
        return env;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Pixel {
    int r, g, b;
};

Pixel at(const engine::Picture& p, int x, int yFromBottom) {
    const uint8_t* q = &p.rgba[(size_t(p.height - 1 - yFromBottom) * size_t(p.width) + size_t(x)) * 4];
    return {q[0], q[1], q[2]};
}

bool near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST(GameWindow, WidgetsScreenshotShowsThePanelWhereItWasPlaced) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is missing: install it with scripts/install-deps.sh to run this test";
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.display().empty()) << "Xvfb did not start";

    testing_support::TempDir dir;
    const std::string shot = (dir / "widgets.png").string();
    auto env = VirtualDisplay::currentEnvironment();
    env.push_back("DISPLAY=" + display.display());
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    pid_t game = spawn(TRUCKGAME_EXE, {"truckgame", "--test-scene", "widgets", "--seconds", "0.25", "--size", "1280x720",
                                       "--screenshot", shot, "--data-dir", (dir / "data").string()},
                       env);
    ASSERT_GT(game, 0);
    ASSERT_EQ(waitFor(game), 0);

    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Picture p = engine::decodePicture(bytes);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // The panel: 400 x 200 at (40, 40) from the bottom left, colour (204, 51, 51); its label is in the middle.
    const Pixel panel{204, 51, 51};
    for (auto [x, y] : {std::pair{40, 40}, std::pair{439, 40}, std::pair{40, 239}, std::pair{439, 239}, std::pair{60, 200}})
        EXPECT_TRUE(near(at(p, x, y), panel)) << x << "," << y;
    for (auto [x, y] : {std::pair{39, 100}, std::pair{440, 100}, std::pair{100, 39}, std::pair{100, 240}})
        EXPECT_FALSE(near(at(p, x, y), panel, 40)) << x << "," << y;

    // The button behind its label, and the picture's blue and yellow squares.
    EXPECT_TRUE(near(at(p, 270, 720 - 70), {41, 97, 199}, 4));
    // 64 x 64 pixels drawn at 256 x 256: a 2-pixel border, then squares of 32 screen pixels.
    const Pixel a = at(p, 984 + 8 + 4, 40 + 8 + 4), b = at(p, 984 + 8 + 32 + 4, 40 + 8 + 4);
    EXPECT_TRUE(near(a, {255, 217, 26}, 4) || near(a, {26, 51, 230}, 4)) << a.r << " " << a.g << " " << a.b;
    EXPECT_FALSE(near(a, b, 40));
}
