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
    window.applyVSyncCount(0);
    EXPECT_EQ(window.swapInterval(), 0);
    window.applyVSyncCount(1);
    EXPECT_EQ(window.swapInterval(), 1);
    window.applyVSyncCount(5);  // no such count: every vertical blank
    EXPECT_EQ(window.swapInterval(), 1);
    window.applyVSyncCount(2);  // every second blank where the driver takes it
    EXPECT_TRUE(window.swapInterval() == 2 || window.swapInterval() == 1);
    window.applyVSyncCount(0);
    EXPECT_EQ(window.swapInterval(), 0);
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
