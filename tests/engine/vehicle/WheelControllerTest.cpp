#include <gtest/gtest.h>

#include <cmath>

#include "tests/common/TestWorld.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

float tiltDegrees(const Transform& t) { return std::acos(std::clamp(dot(t.up(), Vec3::up()), -1.0f, 1.0f)) * kRad2Deg; }

}  // namespace

TEST(WheelController, TruckSettlesLevelOnEveryWheelOverTheMassAndSpringRanges) {
    struct Row {
        float mass, spring;
        bool eight;
    };
    for (const Row& row : {Row{2000, 14000, true}, Row{2000, 140000, true}, Row{10000, 14000, true},
                           Row{10000, 140000, true}, Row{2000, 140000, false}, Row{4000, 14000, false},
                           Row{10000, 140000, false}}) {
        SCOPED_TRACE(testing::Message() << row.mass << " kg, " << row.spring << " N, " << (row.eight ? 8 : 4));
        TestWorld w;
        Scene& s = w.scene();
        ground(s);
        auto spots = row.eight ? eightWheels() : fourWheels();
        GameObject* truck = model(s, "Caminhao", spots, {0, 0.3f, 0});
        VehicleController* vc = setUp(*truck, truckPreset(row.mass, row.spring), spots);
        w.runFor(6.0);
        Rigidbody* rb = vc->body();
        EXPECT_LT(rb->velocity().length(), 0.01f);
        EXPECT_LT(rb->angularVelocity().length(), 0.01f);
        EXPECT_LT(tiltDegrees(truck->transform()), 1.0f);
        for (WheelController* wc : vc->wheels()) {
            EXPECT_TRUE(wc->isGrounded()) << wc->gameObject().name();
            EXPECT_NEAR(wc->contactPoint().y, 0.0f, 0.02f);
        }
        std::printf("  %.0f kg %.0f N %d wheels: height %.3f, compression %.3f\n", row.mass, row.spring,
                    row.eight ? 8 : 4, truck->transform().position().y, vc->wheels()[0]->compression());
    }
}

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
        GameObject* truck = model(s, "Caminhao", spots, tilt * Vec3{0, 0.3f, 0});
        truck->transform().setRotation(tilt);
        VehicleController* vc = setUp(*truck, truckPreset(row.mass, row.spring), spots);
        vc->input().setHandbrake(1);
        w.runFor(5.0);
        Vec3 settled = truck->transform().position();
        w.runFor(60.0);
        EXPECT_LT(distance(truck->transform().position(), settled), 0.01f);
        EXPECT_LT(vc->body()->velocity().length(), 0.002f);
    }
}
