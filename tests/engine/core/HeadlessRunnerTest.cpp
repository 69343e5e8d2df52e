/*
 * Runs complete sessions through HeadlessRunner and counts frames and quit callbacks. A Quitter
 * component asks for the quit once game time reaches its limit, and Session ties it to an engine
 * and a runner with a fixed step.
 */
#include "engine/core/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

// Asks for the quit once game time reaches `at` seconds, and counts the quit callbacks.
class Quitter : public engine::Component {
public:
    double at = 0;
    int quits = 0;
    void update() override {
        if (engine().time().time >= at) engine().requestQuit();
    }
    void onApplicationQuit() override { ++quits; }
};

struct Session {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine, 0.25f};
    Quitter* quitter = nullptr;
    int frames = 0;

    explicit Session(double quitAt) {
        // The builder runs before loadScene returns, because the next line already uses the
        // quitter it set.
        engine.loadScene([&](engine::Scene& scene) { quitter = scene.createObject("Quit")->addComponent<Quitter>(); });
        quitter->at = quitAt;
    }
    void run(std::optional<double> seconds) { runner.runSession(seconds, [this] { ++frames; }); }
};

}  // namespace

TEST(HeadlessRunner, SessionEndsOnTheQuitWithOrWithoutSeconds) {
    struct Row {
        const char* what;
        std::optional<double> seconds;
        double quitAt;
        int frames;
    };
    // Steps are 0.25 s, so a quit at 2.0 ends after 8 frames and a limit of 1.0 after 4: whichever
    // comes first.
    for (const Row& r : {Row{"no seconds", std::nullopt, 2.0, 8}, Row{"seconds beyond the quit", 10.0, 2.0, 8},
                         Row{"seconds before the quit", 1.0, 2.0, 4}}) {
        SCOPED_TRACE(r.what);
        Session s(r.quitAt);
        s.run(r.seconds);
        EXPECT_EQ(s.frames, r.frames);
        EXPECT_EQ(s.quitter->quits, 1) << "the quit callbacks run once, however the session ended";
    }
}
