/*
 * Checks the frame cap setting and the on-screen frame counter. A toggle passes its cap to the
 * render settings and stores it under FPS_LIMIT, and the start reads that value back, so some
 * tests fill the store first or restart the world. The counter gathers frames and unscaled time,
 * and rewrites its label once a second has been reached.
 */
#include "game/presentation/FpsLimiter.h"

#include <gtest/gtest.h>

#include "tests/game/presentation/SettingsWorld.h"

using settings_test::SettingsWorld;

namespace {
bool on(const engine::Ref<engine::Toggle>& t) { return t->isOn(); }
}  // namespace

TEST(FpsLimiter, FirstStartStoresThirtyAndShowsItsToggle) {
    SettingsWorld w;
    w.start();
    game::FpsLimiter& f = *w.s.fps;
    // The fallback of -5 differs from 30, so reading 30 shows that the start wrote the value.
    EXPECT_EQ(w.store().getInt("FPS_LIMIT", -5), 30);
    EXPECT_TRUE(w.store().hasKey("FPS_LIMIT"));
    EXPECT_EQ(w.render().targetFrameRate, 30);
    EXPECT_EQ(w.render().vSyncCount, 0);
    EXPECT_TRUE(on(f.toggle30));
    EXPECT_FALSE(on(f.toggle60) || on(f.toggle90) || on(f.toggle120) || on(f.toggle144));
    EXPECT_TRUE(w.log().contains("FPS set to: 30"));
}

TEST(FpsLimiter, ToggleSetsItsCapAndTurningTheActiveOneOffChangesNothing) {
    SettingsWorld w;
    w.start();
    game::FpsLimiter& f = *w.s.fps;
    f.toggle120->setIsOn(true);
    EXPECT_EQ(w.render().targetFrameRate, 120);
    EXPECT_EQ(w.store().getInt("FPS_LIMIT"), 120);
    EXPECT_FALSE(on(f.toggle30));
    f.toggle120->setIsOn(false);
    EXPECT_EQ(w.render().targetFrameRate, 120);
    EXPECT_EQ(w.store().getInt("FPS_LIMIT"), 120);
    // The toggle was left off, so finding it on after the restart shows that it is set from the
    // stored 120.
    w.restart();
    EXPECT_TRUE(on(w.s.fps->toggle120));
    EXPECT_EQ(w.render().targetFrameRate, 120);
}

TEST(FpsLimiter, StoredValuesOtherThanTheFiveAreAppliedAndKept) {
    // A stored 0 is a value like 7, not a missing key, so the default of 30 must not replace it.
    for (int stored : {7, 0}) {
        SettingsWorld w;
        w.store().setInt("FPS_LIMIT", stored);
        w.start();
        game::FpsLimiter& f = *w.s.fps;
        EXPECT_FALSE(on(f.toggle30) || on(f.toggle60) || on(f.toggle90) || on(f.toggle120) || on(f.toggle144));
        EXPECT_EQ(w.render().targetFrameRate, stored);  // 0: no cap
        EXPECT_EQ(w.store().getInt("FPS_LIMIT", -5), stored);
    }
}

TEST(FpsLimiter, SetFpsTurnsVSyncOff) {
    SettingsWorld w;
    w.start();
    w.render().vSyncCount = 1;
    w.s.fps->SetFPS(60);
    EXPECT_EQ(w.render().vSyncCount, 0);
    EXPECT_EQ(w.render().targetFrameRate, 60);
}

TEST(FpsLimiter, CounterColourFollowsTheUnscaledRate) {
    struct Case {
        int frames;
        float seconds;
        const char* shown;
        engine::Color colour;
    };
    // The label is rounded but the colour follows the exact rate. 30 frames in 30 / 29.6 s make
    // 29.6 a second, shown as 30 yet red, while a true 30 is yellow.
    const Case cases[] = {{50, 1, "50 FPS", {0, 1, 0, 1}},
                          {30, 1, "30 FPS", {1, 0.92156863f, 0.015686275f, 1}},
                          {30, 30 / 29.6f, "30 FPS", {1, 0, 0, 1}},
                          {120, 1, "120 FPS", {0, 1, 0, 1}}};
    constexpr float kFrame = 1.0f / 64;  // exact in binary, so the gathered time is the case's own
    for (const Case& c : cases) {
        SettingsWorld w(kFrame);
        w.start();
        w.engine().time().timeScale = 0;  // the counter runs on unscaled time
        game::FpsLimiter& f = *w.s.fps;
        // Set one frame short of the case, so the frame run below completes it: 49 + 1 frames over
        // 63/64 + 1/64 s give 50 a second.
        f.frames = c.frames - 1;
        f.timer = c.seconds - kFrame;
        w.runFrames(1);
        EXPECT_EQ(f.fpsText->text(), c.shown) << c.frames / c.seconds;
        EXPECT_FLOAT_EQ(f.fpsText->color.r, c.colour.r) << c.frames / c.seconds;
        EXPECT_FLOAT_EQ(f.fpsText->color.g, c.colour.g) << c.frames / c.seconds;
        // Both sums restart from zero, so no part of one measurement carries into the next.
        EXPECT_EQ(f.frames, 0);
        EXPECT_EQ(f.timer, 0);
    }
}

TEST(FpsLimiter, CounterMeasuresTheFrameRateOverASecond) {
    SettingsWorld w(1.0f / 64);
    w.start();
    w.engine().time().timeScale = 0;
    // 64 frames of 1/64 s add up to exactly one second, the moment the label is written.
    w.runFrames(64);
    EXPECT_EQ(w.s.fps->fpsText->text(), "64 FPS");
}

TEST(FpsLimiter, CounterToggleShowsAndHidesTheLabel) {
    SettingsWorld w;
    w.start();
    game::FpsLimiter& f = *w.s.fps;
    EXPECT_FALSE(f.fpsText->gameObject().activeSelf());
    f.ativarFPS->setIsOn(true);
    EXPECT_TRUE(f.fpsText->gameObject().activeSelf());
    f.ativarFPS->setIsOn(false);
    EXPECT_FALSE(f.fpsText->gameObject().activeSelf());
}
