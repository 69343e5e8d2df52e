/*
 * Exercises Input on its own, with no engine or frames: what unplugging a gamepad clears, and
 * which gravity readings are accepted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"

using namespace engine;

TEST(Input, AnUnpluggedGamepadReleasesItsButtonsAndAxes) {
    Input in;
    in.setGamepadButton(0, true);
    in.setGamepadButton(6, true);
    in.setGamepadAxis(5, 1);
    in.setGamepadAxis(0, -0.7f);
    in.releaseGamepad();
    for (int b : {0, 6}) {
        EXPECT_FALSE(in.getGamepadButton(b)) << b;
        // Releasing also clears the new-press state, which would otherwise still report the
        // buttons pressed above.
        EXPECT_FALSE(in.getGamepadButtonDown(b)) << b;
    }
    for (int a = 0; a < 6; ++a) EXPECT_EQ(in.gamepadAxis(a), 0.0f) << a;
    in.setGamepadButton(0, true);
    EXPECT_TRUE(in.getGamepadButtonDown(0)) << "a pad plugged in again presses afresh";
}

TEST(Input, GravityReadsLevelUntilGivenAndKeepsUnitLength) {
    Input in;
    EXPECT_EQ(in.gravity(), Vec3(0, 0, -1));
    // Length 5, so it is stored as (0.6, 0, -0.8).
    in.setGravity({3, 0, -4});
    EXPECT_NEAR(in.gravity().x, 0.6f, 1e-6f);
    EXPECT_NEAR(in.gravity().z, -0.8f, 1e-6f);
    // None of these can be scaled to unit length; each is ignored and the last good reading stays.
    for (Vec3 bad : {Vec3(0, 0, 0), Vec3(NAN, 0, 1), Vec3(INFINITY, 0, 0)}) {
        in.setGravity(bad);
        EXPECT_NEAR(in.gravity().x, 0.6f, 1e-6f);
    }
}
