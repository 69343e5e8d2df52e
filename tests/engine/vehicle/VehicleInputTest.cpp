/*
 * Checks VehicleInput alone, with no vehicle attached: the player's throttle and brake, a second
 * brake set by code, and the trade of the two pedals in reverse. Values go in through the setters
 * and are read back through the getters. Where the code brake matters, the input is handed a Time
 * of the test's own, whose frameCount and inFixedStep are moved by hand, because they decide when
 * that brake lapses.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleInput.h"
#include "tests/common/TestWorld.h"

using namespace engine;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(VehicleInput, VerticalAxisIsThePlayersThrottleMinusThePlayersBrake) {
    VehicleInput in;
    struct Row {
        float throttle, brake, vertical;
    };
    // The row with 2 and -1 must give 1 - 0 = 1, not the raw difference of 3.
    for (const Row& row : {Row{1, 0, 1}, Row{0, 1, -1}, Row{0.6f, 0.2f, 0.4f}, Row{2, -1, 1}, Row{0, 0, 0}}) {
        in.setThrottle(row.throttle);
        in.setBrake(row.brake);
        EXPECT_FLOAT_EQ(in.vertical(), row.vertical) << row.throttle << " " << row.brake;
    }
    Time clock;
    in.setClock(&clock);
    in.setThrottle(0.5f);
    in.setBrake(0);
    in.setBrakeByCode(1);
    EXPECT_FLOAT_EQ(in.vertical(), 0.5f) << "a brake set by code is not the player's";
}

TEST(VehicleInput, ValuesAreClampedAndNonFiniteOnesRefused) {
    testing_support::TestWorld w;
    VehicleInput in;
    in.setThrottle(0.3f);
    in.setBrake(0.4f);
    in.setSteering(-0.5f);
    in.setHandbrake(0.2f);
    // The values set above must survive each bad one, and the code brake must stay at the 0 it
    // started with.
    for (float bad : {kNaN, kInf, -kInf}) {
        in.setThrottle(bad);
        in.setBrake(bad);
        in.setSteering(bad);
        in.setHandbrake(bad);
        in.setBrakeByCode(bad);
    }
    EXPECT_FLOAT_EQ(in.throttle(), 0.3f);
    EXPECT_FLOAT_EQ(in.playerBrake(), 0.4f);
    EXPECT_FLOAT_EQ(in.steering(), -0.5f);
    EXPECT_FLOAT_EQ(in.handbrake(), 0.2f);
    EXPECT_FLOAT_EQ(in.codeBrake(), 0.0f);
    // Three bad values through five setters make at least 15 refusals in the world's log.
    EXPECT_GE(w.log().count("refused"), 15);
    in.setThrottle(3);
    in.setSteering(-7);
    in.setHandbrake(-1);
    EXPECT_FLOAT_EQ(in.throttle(), 1);
    EXPECT_FLOAT_EQ(in.steering(), -1);
    EXPECT_FLOAT_EQ(in.handbrake(), 0);
}

TEST(VehicleInput, BrakeSetByCodeCountsByTheLargerAndLapsesAfterTheNextFramesSteps) {
    Time clock;
    clock.frameCount = 10;
    VehicleInput in;
    in.setClock(&clock);
    in.setBrake(0.5f);
    in.setBrakeByCode(0.2f);
    EXPECT_FLOAT_EQ(in.brake(), 0.5f) << "the code never lowers the player's braking";
    in.setBrakeByCode(4);
    EXPECT_FLOAT_EQ(in.brake(), 1.0f) << "clamped, and the larger counts";
    in.setBrake(0);
    // The brake was set in frame 10, so it counts in the fixed steps of frame 11 and is gone once
    // that frame leaves them.
    clock.frameCount = 11;
    clock.inFixedStep = true;
    EXPECT_FLOAT_EQ(in.brake(), 1.0f) << "still counts in the next frame's fixed steps";
    clock.inFixedStep = false;
    EXPECT_FLOAT_EQ(in.brake(), 0.0f) << "lapses unless set again";
    in.setBrakeByCode(0.7f);
    // Set in frame 11, the brake could count up to the steps of frame 12. The jump to 13 passes
    // that limit, so even a fixed step reads 0.
    clock.frameCount = 13;
    clock.inFixedStep = true;
    EXPECT_FLOAT_EQ(in.brake(), 0.0f);
}

TEST(VehicleInput, SwapsThrottleAndBrakeInReverseOnlyWhenAskedTo) {
    VehicleInput in;
    in.setThrottle(0.8f);
    in.setBrake(0.1f);
    struct Row {
        bool swap, reverse;
        float throttle, brake;
    };
    // Only the last row, with both flags on, trades the pedals.
    for (const Row& row : {Row{false, false, 0.8f, 0.1f}, Row{false, true, 0.8f, 0.1f}, Row{true, false, 0.8f, 0.1f},
                           Row{true, true, 0.1f, 0.8f}}) {
        in.swapInReverse = row.swap;
        EXPECT_FLOAT_EQ(in.effectiveThrottle(row.reverse), row.throttle) << row.swap << row.reverse;
        EXPECT_FLOAT_EQ(in.effectiveBrake(row.reverse), row.brake) << row.swap << row.reverse;
    }
}
