/*
 * Builds trucks from a preset, lets them settle under simulation and checks the resting state:
 * speeds near zero, body level, wheels in contact. The rows vary mass, spring force, wheel count,
 * cast shape and ground, because each combination loads the solver differently. Further tests hold
 * a truck by its handbrake for a minute, change its mass while it stands, and compare the visible
 * wheel objects with the controller's own travel, spin and camber.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN; the
// clamp keeps the angle a real number.
float tiltDegrees(const Transform& t) { return std::acos(std::clamp(dot(t.up(), Vec3::up()), -1.0f, 1.0f)) * kRad2Deg; }

}  // namespace

TEST(WheelController, TruckSettlesLevelOnEveryWheelOverTheMassAndSpringRanges) {
    struct Row {
        float mass, spring;
        bool eight;
        bool sphere = false;
        bool box = false;
    };
    // The spring figure is a force per wheel, so wheel count decides the margin. Eight springs of
    // 14000 N give 112000 N against about 98000 N for 10000 kg, which is barely enough. The last
    // row has four such springs, 56000 N in all, so it must come to rest level even though its
    // springs cannot carry it.
    for (const Row& row : {Row{2000, 14000, true}, Row{2000, 140000, true}, Row{10000, 14000, true},
                           Row{10000, 140000, true}, Row{2000, 140000, false}, Row{4000, 14000, false},
                           Row{10000, 140000, false}, Row{10000, 140000, true, true}, Row{2000, 14000, false, true},
                           Row{2000, 140000, true, false, true}, Row{10000, 14000, false, true, true}}) {
        // Labels each failure inside the loop with the row's values, since the assertions are the
        // same for every row.
        SCOPED_TRACE(testing::Message() << row.mass << " kg, " << row.spring << " N, " << (row.eight ? 8 : 4)
                                        << (row.sphere ? ", sphere casts" : "") << (row.box ? ", box ground" : ""));
        TestWorld w;
        Scene& s = w.scene();
        if (row.box)
            boxGround(s);
        else
            ground(s);
        auto spots = row.eight ? eightWheels() : fourWheels();
        GameObject* truck = model(s, "Caminhao", spots, {0, 0.3f, 0});
        VehiclePreset preset = truckPreset(row.mass, row.spring);
        preset.wheels.sphereCast = row.sphere;
        VehicleController* vc = setUp(*truck, preset, spots);
        w.runFor(6.0);
        Rigidbody* rb = vc->body();
        EXPECT_LT(rb->velocity().length(), 0.01f);
        EXPECT_LT(rb->angularVelocity().length(), 0.01f);
        EXPECT_LT(tiltDegrees(truck->transform()), 1.0f);
        for (WheelController* wc : vc->wheels()) {
            EXPECT_TRUE(wc->isGrounded()) << wc->gameObject().name();
            EXPECT_NEAR(wc->contactPoint().y, 0.0f, 0.02f);
        }
    }
}

// Four springs of 14000 N can push with 56000 N at most, while 10000 kg weighs about 98000 N. The
// stops have to carry the rest without bouncing or tipping the body.
TEST(WheelController, TooWeakASpringRestsOnTheBumpStops) {
    TestWorld w;
    Scene& s = w.scene();
    ground(s);
    auto spots = fourWheels();
    GameObject* truck = model(s, "Caminhao", spots, {0, 0.3f, 0});
    VehicleController* vc = setUp(*truck, truckPreset(10000, 14000), spots);
    w.runFor(6.0);
    EXPECT_LT(vc->body()->velocity().length(), 0.01f);
    EXPECT_LT(tiltDegrees(truck->transform()), 1.0f);
    for (WheelController* wc : vc->wheels()) {
        EXPECT_TRUE(wc->onBumpStop()) << wc->gameObject().name();
        EXPECT_NEAR(wc->compression(), wc->springMaxLength(), 0.01f);
    }
    // Full travel and no more: the body sits the spring's length low.
    EXPECT_NEAR(truck->transform().position().y, -0.3f, 0.01f);
}

TEST(WheelController, HandbrakedTruckStaysPutOnFlatGroundAndOnATenPercentSlope) {
    struct Row {
        float slope, mass, spring;
        bool eight;
    };
    for (const Row& row : {Row{0, 10000, 14000, true}, Row{10, 10000, 14000, true}, Row{10, 2000, 140000, true},
                           Row{10, 4000, 140000, false}, Row{-10, 10000, 140000, false}}) {
        SCOPED_TRACE(testing::Message() << row.slope << " %, " << row.mass << " kg, " << row.spring << " N");
        TestWorld w;
        Scene& s = w.scene();
        GameObject* g = ground(s, row.slope);
        auto spots = row.eight ? eightWheels() : fourWheels();
        Quat tilt = g->transform().rotation();
        // The 0.3 m offset is turned with the ground, so the truck starts that far off the surface
        // along its normal. With the matching rotation set below, the wheels of both axles start
        // equally far from the slope.
        GameObject* truck = model(s, "Caminhao", spots, tilt * Vec3{0, 0.3f, 0});
        truck->transform().setRotation(tilt);
        VehicleController* vc = setUp(*truck, truckPreset(row.mass, row.spring), spots);
        vc->input().setHandbrake(1);
        w.runFor(5.0);
        Vec3 settled = truck->transform().position();
        // A minute is long enough to expose slow creep. Staying within 1 cm over 60 s means a net
        // drift below about 0.17 mm/s, much stricter than the 2 mm/s speed limit checked
        // afterwards.
        w.runFor(60.0);
        EXPECT_LT(distance(truck->transform().position(), settled), 0.01f);
        EXPECT_LT(vc->body()->velocity().length(), 0.002f);
    }
}

TEST(WheelController, StaysStableWhileTheGameChangesTheMassEveryFrame) {
    TestWorld w(kStep);
    ground(w.scene());
    auto spots = eightWheels();
    GameObject* truck = model(w.scene(), "Caminhao", spots, {0, 0.3f, 0});
    VehicleController* vc = setUp(*truck, truckPreset(2000, 60000), spots);
    Rigidbody* rb = vc->body();
    w.runFor(3.0);
    // The workshop's mass slider dragged over the whole range and back, written every frame.
    for (int i = 0; i < 300; ++i) {
        float t = float(i) / 150.0f;
        // The mass follows a triangle: 2000 kg at frame 0, 6000 at frame 75, 10000 at frame 150,
        // then down to about 2053 at frame 299.
        rb->setMass(2000.0f + 8000.0f * (t < 1 ? t : 2 - t));
        w.runFrames(1);
        // Fatal assertions stop at the first bad frame, so the message names where the instability
        // began.
        ASSERT_LT(rb->velocity().length(), 0.2f) << "frame " << i;
        ASSERT_TRUE(vc->groundDetection().allGrounded()) << "frame " << i;
    }
    for (int i = 0; i < 200; ++i) {
        // The mass jumps from about 2053 kg to 10000 here and is then rewritten unchanged each
        // frame; the truck must still come to rest while the setter keeps being called.
        rb->setMass(10000);
        w.runFrames(1);
    }
    EXPECT_LT(rb->velocity().length(), 0.01f);
    EXPECT_LT(tiltDegrees(truck->transform()), 1.0f);
}

TEST(WheelController, WheelObjectsFollowTravelSpinAndCamberMirroredOnTheRight) {
    Road r(6000, 80, fourWheels());
    GameObject* fl = r.truck->find("FL");
    GameObject* fr = r.truck->find("FR");
    WheelController* wl = r.truck->find("FL_WheelController")->getComponent<WheelController>();
    // Travel: the wheel sits up by the spring's compression.
    float up = r.truck->transform().inverseTransformPoint(fl->transform().position()).y - 0.5f;
    // The 0.5 subtracted above is the wheel's height in body space with the spring fully extended,
    // so what remains is travel alone.
    EXPECT_NEAR(up, wl->compression(), 1e-3f);
    // Roll forward a little over half a metre: a quarter-ish turn, the tops going forward on both sides.
    r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
    r.vc->input().setThrottle(0.2f);
    Vec3 from = r.truck->transform().position();
    float spinBefore = wl->spinAngle();
    r.secondsUntil([&] { return distance(r.truck->transform().position(), from) > 0.5f; }, 20);
    r.vc->input().setThrottle(0);
    // Braking for a second brings the truck to rest, so distance and spin angle are read from the
    // same final state.
    r.vc->input().setBrake(1);
    r.w.runFor(1.0);
    float rolled = distance(r.truck->transform().position(), from);
    float turned = math::repeatDegrees(wl->spinAngle() - spinBefore);
    // Rolling without slip turns the wheel by distance over radius, in radians. With a radius of
    // 0.5 m, for example, 0.6 m of road would be 1.2 rad or 68.8 degrees.
    EXPECT_NEAR(turned, rolled / wl->radius() * kRad2Deg, 3.0f);
    Transform& body = r.truck->transform();
    for (GameObject* wheel : {fl, fr}) {
        Vec3 top = body.inverseTransformDirection(wheel->transform().up());
        EXPECT_GT(top.z, 0.3f) << wheel->name() << ": the top rolled forwards";
        // In body space the turned up vector has the sine of the roll in z and its cosine in y, so
        // atan2 recovers the angle. It is signed, which is why the roll is kept well under half a
        // turn.
        EXPECT_NEAR(std::atan2(top.z, top.y) * kRad2Deg, turned, 3.0f) << wheel->name();
    }
    // Camber: the tops lean out on both sides (by sin 5 degrees, less the part the spin turned forwards).
    for (WheelController* wc : r.vc->wheels()) wc->setCamber(5);
    r.w.runFrames(2);
    Vec3 leftTop = body.inverseTransformDirection(fl->transform().up());
    Vec3 rightTop = body.inverseTransformDirection(fr->transform().up());
    // The sine of 5 degrees is about 0.087, and the roll scales it by its cosine, so 0.03 leaves
    // room for a roll of up to about 70 degrees.
    EXPECT_LT(leftTop.x, -0.03f);
    EXPECT_GT(rightTop.x, 0.03f);
    EXPECT_NEAR(leftTop.x, -rightTop.x, 1e-3f);
}
