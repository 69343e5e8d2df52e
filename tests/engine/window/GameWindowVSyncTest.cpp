// The window's swap interval follows the render settings' vertical-sync count, on a private Xvfb display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/window/GameWindow.h"
#include "tests/engine/render/gl/Xvfb.h"

TEST(GameWindow, SwapIntervalFollowsTheVSyncCount) {
    testing_support::Xvfb xvfb;
    if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    engine::GameWindow window;
    ASSERT_TRUE(window.open({160, 120, "vsync"}));
    // The window opens with vsync on; where the driver has swap control, it reports what was asked.
    EXPECT_EQ(window.requestedSwapInterval(), 1);
    const bool driverControls = window.swapInterval() == 1;
    auto applied = [&](int count) {
        window.applyVSyncCount(count);
        const int asked = window.requestedSwapInterval();
        if (driverControls) {
            EXPECT_EQ(window.swapInterval(), asked) << count;
        }
        return asked;
    };
    EXPECT_EQ(applied(0), 0);
    EXPECT_EQ(applied(1), 1);
    EXPECT_EQ(applied(0), 0);
    EXPECT_EQ(applied(5), 1);  // no such count: every vertical blank
    const int two = applied(2);  // every second blank where the driver takes it
    EXPECT_TRUE(two == 2 || two == 1) << two;
    EXPECT_EQ(applied(0), 0);
}

TEST(GameWindow, VideoMemoryIsNeverNegative) {
    engine::GameWindow closed;
    EXPECT_EQ(closed.videoMemoryMB(), 0);  // no driver to ask
    testing_support::Xvfb xvfb;
    if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    engine::GameWindow window;
    ASSERT_TRUE(window.open({160, 120, "memory"}));
    EXPECT_GE(window.videoMemoryMB(), 0);
}
