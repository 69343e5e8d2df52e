/*
 * Drives simulated trucks on the fixture's Road and checks times, distances, steering angles and
 * wheel positions. A test sets gear, throttle, brake or steering on the controller, lets the world
 * run for some frames or seconds, and reads the outcome from the controller, its wheels or the
 * truck's transform. Inputs take effect as the world steps, so a run has to come between setting
 * and checking.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;

namespace {

// Drives to `kmh` at full throttle from a standstill in first gear; seconds taken, or -1.
float accelerateTo(Road& r, float kmh, float limit) {
    // First gear is the index just after neutral, while index 0 is reverse.
    r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
    r.vc->input().setThrottle(1);
    return r.secondsUntil([&] { return r.kmh() >= kmh; }, limit);
}

}  // namespace

TEST(VehicleController, AcceleratesAndBrakesWithinBandsAtEightyAndAtThreeHundredEightyKilowatts) {
    struct Row {
        float mass, kw;
        bool eight;
        float minTo50, maxTo50, maxStopDistance;
        float spring = 140000;
    };
    // The first row reads: 2000 kg, 80 kW, four wheels, 0-50 km/h in 2 to 12 s, stopped within 30
    // m. The lower bounds catch a truck that gains more energy than its engine supplies: 10000 kg
    // at 50 km/h (13.9 m/s) holds about 965 kJ, which takes 80 kW just over 12 s. The last two
    // rows replace the default spring with a much softer one.
    for (const Row& row : {Row{2000, 80, false, 2, 12, 30}, Row{4000, 80, true, 5, 20, 30}, Row{10000, 80, true, 12, 45, 30},
                           Row{4000, 80, false, 5, 20, 30}, Row{10000, 80, false, 12, 45, 35},
                           Row{4000, 380, true, 1.5f, 8, 30}, Row{10000, 380, false, 3, 12, 35},
                           Row{10000, 80, true, 12, 45, 30, 14000}, Row{2000, 380, false, 1, 8, 30, 14000}}) {
        SCOPED_TRACE(testing::Message() << row.mass << " kg, " << row.kw << " kW, " << (row.eight ? 8 : 4) << " wheels, "
                                        << row.spring << " N");
        Road r(row.mass, row.kw, row.eight ? eightWheels() : fourWheels(), row.spring);
        float to50 = accelerateTo(r, 50, 120);
        EXPECT_GT(to50, row.minTo50) << "more than the power can give";
        EXPECT_LT(to50, row.maxTo50);
        // The throttle is still full from accelerateTo. A timeout gives -1 and ends the test here,
        // since a stop from a lower speed would say nothing about the distance bounds.
        ASSERT_GT(r.secondsUntil([&] { return r.kmh() >= 60; }, 120), -1);
        r.vc->input().setThrottle(0);
        r.vc->input().setBrake(1);
        Vec3 from = r.truck->transform().position();
        float stop = r.secondsUntil([&] { return r.vc->speed() < 0.1f; }, 30);
        float metres = distance(r.truck->transform().position(), from);
        EXPECT_GT(stop, 0);
        EXPECT_LT(metres, row.maxStopDistance);
        // 60 km/h is 16.7 m/s, and stopping from that in 13 m takes 16.7² / 26, about 10.7 m/s² or
        // 1.09 g.
        EXPECT_GT(metres, 13.0f) << "no tyre stops 60 km/h in less (above 1.1 g)";
        EXPECT_LT(std::fabs(r.truck->transform().position().x), 0.5f) << "straight";
        std::printf("  %.0f kg, %.0f kW, %d wheels, %.0f N springs: 0-50 km/h %.2f s, 60-0 km/h %.2f s over %.1f m\n",
                    row.mass, row.kw, row.eight ? 8 : 4, row.spring, to50, stop, metres);
    }
}

TEST(VehicleController, SteerAngleGrowsAtTheSpeedLimitUpToTheMaximumAndTurnsTheSteeringWheel) {
    Road r(6000, 80);
    VehicleSteering& st = r.vc->steering();
    st.setMaxSteerAngle(45);
    st.setSpeedLimit(40);
    st.setSteeringWheelRatio(-5);
    GameObject* volante = r.w.scene().createObject("Volante", r.truck);
    st.steeringWheel = volante;
    r.vc->input().setSteering(1);
    r.w.runFrames(25);  // 0.5 s
    // 40 degrees a second for half a second gives 20, still short of the maximum of 45.
    EXPECT_NEAR(st.angle(), 20.0f, 0.01f);
    WheelController* fl = r.vc->wheelGroups()[0].wheels[0].get();
    EXPECT_NEAR(fl->steerAngle, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(r.vc->wheelGroups()[1].wheels[0]->steerAngle, 0) << "second group: coefficient 0";
    // The ratio of -5 turns 20 degrees at the wheels into -100 at the steering wheel. Comparing by
    // the angle between the rotations avoids depending on how the quaternion is written.
    EXPECT_NEAR(Quat::angle(volante->transform().localRotation(), Quat::angleAxis(-100, Vec3::forward())), 0, 0.05f);
    r.w.runFor(2.0);
    EXPECT_FLOAT_EQ(st.angle(), 45.0f);
    r.vc->powertrain().setSteerCoefficient(1, 0.8f);
    r.vc->powertrain().setSteerCoefficient(7, 0.8f);  // no such group: nothing happens
    r.w.runFor(0.1);
    // The second group gets 0.8 of the full 45 degrees, which is 36.
    EXPECT_NEAR(r.vc->wheelGroups()[1].wheels[0]->steerAngle, 36.0f, 0.01f);
    r.vc->input().setSteering(-0.5f);
    r.w.runFrames(50);
    // Half left aims at -22.5 degrees, but one second at the limit only brings 45 down to 5.
    EXPECT_NEAR(st.angle(), 5.0f, 0.01f) << "40 degrees back in a second";
}

TEST(VehicleController, SteeringTurnsTheTruckTheWayItIsSteered) {
    for (float steer : {1.0f, -1.0f}) {
        Road r(6000, 80);
        r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
        r.vc->input().setThrottle(0.5f);
        // The truck has to be rolling before the steering can move it sideways.
        r.w.runFor(5.0);
        r.vc->input().setSteering(steer);
        r.w.runFor(3.0);
        float x = r.truck->transform().position().x;
        EXPECT_GT(x * steer, 1.0f) << "right steer goes right (+X)";
        EXPECT_TRUE(r.vc->groundDetection().allGrounded());
    }
}

TEST(WheelController, MovedSidewaysItWidensTheTrackAtTheNextStep) {
    Road r(6000, 80, fourWheels());
    GameObject* fl = r.truck->find("FL_WheelController");
    ASSERT_NE(fl, nullptr);
    WheelController* wc = fl->getComponent<WheelController>();
    // Measured in the truck's own space, so that movement of the body during the step does not
    // count.
    float before = r.truck->transform().inverseTransformPoint(wc->contactPoint()).x;
    fl->transform().setLocalPosition(fl->transform().localPosition() + Vec3{-0.2f, 0, 0});
    r.w.runFrames(1);
    float after = r.truck->transform().inverseTransformPoint(wc->contactPoint()).x;
    EXPECT_NEAR(after - before, -0.2f, 0.005f);
    r.w.runFrames(1);
    GameObject* wheel = r.truck->find("FL");
    EXPECT_NEAR(r.truck->transform().inverseTransformPoint(wheel->transform().position()).x, -1.2f, 0.005f)
        << "the wheel object follows";
}

TEST(VehicleController, SpeedIsPositiveInReverse) {
    Road r(6000, 80);
    r.vc->transmission().setGear(0);
    r.vc->input().setThrottle(1);
    r.w.runFor(4.0);
    EXPECT_LT(r.vc->forwardSpeed(), -1.0f);
    EXPECT_GT(r.vc->speed(), 1.0f);
    // The speed is a magnitude: about -3 forward reads as about 3 here.
    EXPECT_NEAR(r.vc->speed(), -r.vc->forwardSpeed(), 0.1f);
}
