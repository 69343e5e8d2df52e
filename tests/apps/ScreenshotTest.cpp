// Runs the game executable under a virtual X server and looks at its screenshot, as a person would.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/game/testscenes/FigureScene.h"
#include "apps/game/testscenes/SettingsScene.h"
#include "apps/game/testscenes/TruckScene.h"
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

// Under AddressSanitizer the leak checker stops every thread at exit to scan them; with the software GL driver's
// worker threads that scan crashed the checker itself ("Tracer caught signal 11") now and then on a loaded machine,
// failing a game that had run well. The windowed games here skip only that exit scan: the same code's leaks are
// checked by the headless tests, in process.
void withoutLeakCheckUnderAsan([[maybe_unused]] std::vector<std::string>& env) {
#if defined(__SANITIZE_ADDRESS__)
    for (std::string& e : env)
        if (e.rfind("ASAN_OPTIONS=", 0) == 0) {
            e += ":detect_leaks=0";
            return;
        }
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
#endif
}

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

// Runs the game with a test scene on a private virtual display for `seconds` of game time and reads back its
// screenshot into `shot`. Skips without Xvfb; fails the test when a step on the way fails.
// `settings`, when given, is the settings store's file as the game finds it at start.
void screenshotOf(const std::string& scene, const std::string& seconds, int width, int height, engine::Picture& shot,
                  const std::string& settings = {}) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is missing: install it with scripts/install-deps.sh to run this test";
    VirtualDisplay display(xvfb);
    ASSERT_FALSE(display.display().empty()) << "Xvfb did not start";

    testing_support::TempDir dir;
    const std::string file = (dir / (scene + ".png")).string();
    if (!settings.empty()) {
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "settings.json") << settings;
    }
    auto env = VirtualDisplay::currentEnvironment();
    env.push_back("DISPLAY=" + display.display());
    withoutLeakCheckUnderAsan(env);
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    pid_t game = spawn(TRUCKGAME_EXE, {"truckgame", "--test-scene", scene, "--seconds", seconds, "--size", size,
                                       "--screenshot", file, "--data-dir", (dir / "data").string()},
                       env);
    ASSERT_GT(game, 0);
    ASSERT_EQ(waitFor(game), 0);

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = engine::decodePicture(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    shot = std::move(*decoded);
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
}

}  // namespace

TEST(GameWindow, WidgetsScreenshotShowsThePanelWhereItWasPlaced) {
    engine::Picture p;
    screenshotOf("widgets", "0.25", 1280, 720, p);
    if (HasFatalFailure() || IsSkipped()) return;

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

TEST(GameWindow, TruckScreenshotShowsTheLitTruckWhereTheCameraLooks) {
    engine::Picture p;
    screenshotOf("truck", "1", 640, 360, p);
    if (HasFatalFailure() || IsSkipped()) return;

    auto byte = [](float c) { return int(c * 255 + 0.5f); };
    const Pixel sky{byte(kTruckSceneSky.r), byte(kTruckSceneSky.g), byte(kTruckSceneSky.b)};
    for (auto [x, y] : {std::pair{2, 2}, std::pair{637, 2}, std::pair{2, 357}, std::pair{637, 357}})
        EXPECT_TRUE(near(at(p, x, y), sky)) << x << "," << y;

    // The camera looks at the cab's left side: red paint, lit by the sun far above what the ambient light
    // alone gives it (0.15 of 0.75 red, about 29).
    const Pixel middle = at(p, 320, 180);
    EXPECT_GT(middle.r, 80) << middle.r << " " << middle.g << " " << middle.b;
    EXPECT_LT(middle.g * 3, middle.r);
    EXPECT_LT(middle.b * 3, middle.r);

    // The truck is one shape around the middle of the picture, not spread over it.
    int minX = p.width, maxX = -1, minY = p.height, maxY = -1, count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!near(at(p, x, y), sky, 20)) {
                ++count;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_GT(count, p.width * p.height / 20);
    EXPECT_TRUE(minX < 320 && 320 < maxX && minY < 180 && 180 < maxY)
        << minX << "-" << maxX << ", " << minY << "-" << maxY;
    EXPECT_GT(minX, 40);
    EXPECT_LT(maxX, p.width - 40);
}

TEST(GameWindow, VehicleSceneEndsWithTheTruckAndTrailerStandingOnThePlateau) {
    engine::Picture p;
    screenshotOf("vehicle", "90", 480, 270, p);
    if (HasFatalFailure() || IsSkipped()) return;
    // Sky above the plateau's far edge, the trailer's light grey body in the middle, seen from behind and above.
    for (auto [x, y] : {std::pair{2, 267}, std::pair{477, 267}}) {
        Pixel sky = at(p, x, y);
        EXPECT_GT(sky.b, sky.r + 40) << x << "," << y;
    }
    const Pixel body = at(p, 240, 125);
    EXPECT_GT(body.r, 120) << body.r << " " << body.g << " " << body.b;
    EXPECT_LT(std::abs(body.r - body.g) + std::abs(body.g - body.b), 30);
    // Upright and whole: the body's grey spans a narrow column, not the width of a trailer lying on its side.
    int grey = 0;
    for (int x = 0; x < p.width; ++x) {
        Pixel q = at(p, x, 125);
        grey += q.r > 120 && std::abs(q.r - q.g) < 15 && std::abs(q.g - q.b) < 15 ? 1 : 0;
    }
    EXPECT_GT(grey, 10);
    EXPECT_LT(grey, 80);
}

TEST(GameWindow, FigureSceneShowsTheFigureWalking) {
    engine::Picture quarter, half;
    screenshotOf("figure", "0.25", 320, 240, quarter);
    if (HasFatalFailure() || IsSkipped()) return;
    screenshotOf("figure", "0.5", 320, 240, half);
    if (HasFatalFailure()) return;
    for (auto* p : {&quarter, &half}) {  // kept for a person to look at
        auto png = engine::encodePng(p->rgba.data(), p->width, p->height).valueOr({});
        std::ofstream(std::filesystem::temp_directory_path() / (p == &quarter ? "figure_scene_0.25.png" : "figure_scene_0.5.png"),
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    auto byte = [](float c) { return int(c * 255 + 0.5f); };
    const Pixel sky{byte(kFigureSceneSky.r), byte(kFigureSceneSky.g), byte(kFigureSceneSky.b)};
    // The figure stands in the middle, seen from its side; below the hips (the camera's height) its legs move.
    int figure = 0, legsDiffer = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            bool inQuarter = !near(at(quarter, x, y), sky, 6), inHalf = !near(at(half, x, y), sky, 6);
            figure += inQuarter;
            legsDiffer += y < 120 && inQuarter != inHalf;
        }
    EXPECT_GT(figure, 2000);
    EXPECT_LT(figure, 320 * 240 / 4);
    EXPECT_GT(legsDiffer, 400);
    EXPECT_FALSE(near(at(quarter, 160, 180), sky, 6));  // the chest, in the middle above the hips
}

TEST(GameWindow, SkyScenesShowDaylightANightSkyWithMoonAndStarsAndAStormSky) {
    auto topBand = [](const engine::Picture& p, int& r, int& g, int& b) {
        long sr = 0, sg = 0, sb = 0, n = 0;
        for (int y = p.height - 30; y < p.height; ++y)
            for (int x = 0; x < p.width; x += 3, ++n) {
                Pixel q = at(p, x, y);
                sr += q.r, sg += q.g, sb += q.b;
            }
        r = int(sr / n), g = int(sg / n), b = int(sb / n);
    };
    int r = 0, g = 0, b = 0;

    engine::Picture day;
    screenshotOf("sky-day", "1", 480, 270, day);
    if (HasFatalFailure() || IsSkipped()) return;
    topBand(day, r, g, b);
    EXPECT_GT(b, r + 60) << r << " " << g << " " << b;  // a clear blue sky overhead
    EXPECT_GT(b, 170);
    const int dayBlue = b;

    engine::Picture night;
    screenshotOf("sky-night", "1", 480, 270, night);
    if (HasFatalFailure()) return;
    topBand(night, r, g, b);
    EXPECT_LT(r + g + b, 3 * 30) << r << " " << g << " " << b;
    int moon = 0, stars = 0;
    for (int y = night.height / 2; y < night.height; ++y)
        for (int x = 1; x + 1 < night.width; ++x) {
            Pixel q = at(night, x, y);
            if (q.r + q.g + q.b < 3 * 140) continue;
            bool alone = at(night, x - 1, y).r < q.r - 40 && at(night, x + 1, y).r < q.r - 40;
            (alone ? stars : moon) += 1;
        }
    EXPECT_GT(moon, 30) << "the moon's disc";
    EXPECT_GT(stars, 20) << "stars";

    engine::Picture storm;
    screenshotOf("sky-storm", "2", 480, 270, storm);
    if (HasFatalFailure()) return;
    topBand(storm, r, g, b);
    EXPECT_LT(b, dayBlue - 60) << "dark clouds, not the blue sky";
    EXPECT_LT(std::abs(r - b), 30) << r << " " << g << " " << b;  // grey
    EXPECT_GT(r, 40);
}

TEST(GameWindow, TrafficScreenshotShowsCarsOnTheGridAndTheParkedTruck) {
    engine::Picture p;
    screenshotOf("traffic", "10", 640, 360, p);
    if (HasFatalFailure() || IsSkipped()) return;
    // Red and blue car bodies and the orange truck, each far from the grass, the roads and the sky.
    int red = 0, blue = 0, orange = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Pixel q = at(p, x, y);
            red += q.r > 110 && q.g < 60 && q.b < 60 ? 1 : 0;
            blue += q.b > 110 && q.r < 80 && q.g < 110 ? 1 : 0;
            orange += q.r > 140 && q.g > 70 && q.g < 150 && q.b < 60 ? 1 : 0;
        }
    EXPECT_GT(red, 20) << red;
    EXPECT_GT(blue, 20) << blue;
    EXPECT_GT(orange, 30) << orange;
    EXPECT_LT(red + blue, p.width * p.height / 20) << "cars, not a field of colour";
}

namespace {

std::string storedSettings(int shadowType, int antiAliasing) {
    return "{\"ShadowType\": " + std::to_string(shadowType) + ", \"AntiAlisingg\": " + std::to_string(antiAliasing) +
           ", \"RenderScalee\": 1.0}";
}

// Pixels of the road behind and beside the truck (the lower middle of the picture) much darker in `b` than in `a`.
int darkened(const engine::Picture& a, const engine::Picture& b) {
    int n = 0;
    for (int y = 0; y < a.height / 2; ++y)
        for (int x = a.width / 3; x < a.width * 2 / 3; ++x) {
            Pixel p = at(a, x, y), q = at(b, x, y);
            if (q.r + q.g + q.b + 90 < p.r + p.g + p.b) ++n;
        }
    return n;
}

// Pixels of the upper picture that are neither sky nor bar: the blend along the bar's slanted edges.
int edgeBlend(const engine::Picture& p) {
    auto byte = [](float c) { return int(c * 255 + 0.5f); };
    const Pixel sky{byte(kSettingsSceneSky.r), byte(kSettingsSceneSky.g), byte(kSettingsSceneSky.b)};
    int n = 0;
    for (int y = p.height * 2 / 3; y < p.height - 60; ++y)
        for (int x = 0; x < p.width / 2; ++x) {
            Pixel q = at(p, x, y);
            if (!near(q, sky, 12) && q.r + q.g + q.b > 120) ++n;
        }
    return n;
}

}  // namespace

TEST(GameWindow, SettingsSceneShadowsAndAntiAliasingChangeThePicture) {
    engine::Picture none, hard, smooth;
    screenshotOf("settings", "0.6", 640, 360, none, storedSettings(0, 0));
    if (HasFatalFailure() || IsSkipped()) return;
    screenshotOf("settings", "0.6", 640, 360, hard, storedSettings(1, 0));
    if (HasFatalFailure()) return;
    screenshotOf("settings", "0.6", 640, 360, smooth, storedSettings(0, 3));
    if (HasFatalFailure()) return;

    // Without a weather system the scene's sky material is the sky.
    auto byte = [](float c) { return int(c * 255 + 0.5f); };
    EXPECT_TRUE(near(at(none, 4, 355), {byte(kSettingsSceneSky.r), byte(kSettingsSceneSky.g), byte(kSettingsSceneSky.b)}));
    // Hard shadows darken the road behind the truck; without shadows only edge pixels differ.
    EXPECT_GT(darkened(none, hard), 640 * 360 / 100);
    EXPECT_LT(darkened(none, smooth), 640 * 360 / 1000);
    // One sample leaves the bar's edges stepped (sky or bar); eight blend them.
    EXPECT_GT(edgeBlend(smooth), edgeBlend(none) * 3 + 20) << edgeBlend(smooth) << " " << edgeBlend(none);
}
