/*
 * Feeds keys and touches straight into the input service, or changes the time scale, then steps
 * frames to see what changes at once and what lasts only until the next frame. The last test
 * checks when the runner stops.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Input, KeysDownAndUpLastOneFrame) {
    TestWorld w;
    Input& in = w.engine().input();
    in.setKey(Key::P, true);
    EXPECT_TRUE(in.getKeyDown(Key::P));
    EXPECT_TRUE(in.getKey(Key::P));
    w.runFrames(1);
    // The frame clears the pressed edge but not the held state.
    EXPECT_FALSE(in.getKeyDown(Key::P));
    EXPECT_TRUE(in.getKey(Key::P));
    in.setKey(Key::P, false);
    EXPECT_TRUE(in.getKeyUp(Key::P));
    w.runFrames(1);
    EXPECT_FALSE(in.getKeyUp(Key::P));
}

TEST(Input, TouchPhases) {
    TestWorld w;
    Input& in = w.engine().input();
    // The touch is addressed by its id, 3, but read back by its position in the list, 0.
    in.touchDown(3, {10, 10});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    w.runFrames(1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    in.touchMove(3, {15, 10});
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(5, 0));
    in.touchUp(3, {15, 10});
    // An ended touch stays listed until a frame has passed, so code running in that frame can
    // still see it.
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    w.runFrames(1);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Time, ScaleAndFrameCount) {
    TestWorld w(0.25f);
    w.engine().time().timeScale = 0.5f;
    w.runFrames(4);
    EXPECT_EQ(w.engine().time().frameCount, 4);
    // Four frames of 0.25 make 1.0 unscaled, and half of that scaled.
    EXPECT_DOUBLE_EQ(w.engine().time().time, 0.5);
    EXPECT_DOUBLE_EQ(w.engine().time().unscaledTime, 1.0);
}

TEST(HeadlessRunner, RunUntilStopsAtThePredicateOrTheTimeout) {
    TestWorld w;
    EXPECT_TRUE(w.runUntil([&] { return w.engine().time().time >= 1.0; }, 5.0));
    // Frames of 1/64 add up without rounding, so stopping at exactly 1.0 shows that no extra frame
    // ran.
    EXPECT_DOUBLE_EQ(w.engine().time().time, 1.0);
    EXPECT_FALSE(w.runUntil([] { return false; }, 0.5));
}
