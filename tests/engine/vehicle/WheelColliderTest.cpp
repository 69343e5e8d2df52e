/*
 * Drops a box body on four sprung wheel colliders and lets the simulation run until the springs
 * carry it. One test compares the settled springs and wheel poses with figures worked out from
 * mass and stiffness. The other parks the same cart on a slope, once braked and once free, so the
 * free run shows that the slope is steep enough to need the brake.
 */
#include <gtest/gtest.h>

#include "engine/vehicle/WheelCollider.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// A plain 1000 kg box on four wheel colliders of 0.4 m radius, hanging 0.5 m under its centre.
struct Cart {
    TestWorld w{kStep};
    GameObject* box = nullptr;
    std::vector<WheelCollider*> wheels;

    explicit Cart(float slopePercent = 0) {
        Scene& s = w.scene();
        ground(s, slopePercent, 200);
        box = s.createObject("Caixa");
        box->transform().setPosition({0, 1.2f, 0});
        box->addComponent<BoxCollider>()->setSize({2, 0.4f, 4});
        box->addComponent<Rigidbody>()->setMass(1000);
        // The four mounts are symmetric about the box centre, so on flat ground each wheel carries
        // the same quarter of the weight.
        for (Vec3 at : {Vec3{-1, -0.5f, 1.5f}, Vec3{1, -0.5f, 1.5f}, Vec3{-1, -0.5f, -1.5f}, Vec3{1, -0.5f, -1.5f}}) {
            GameObject* g = s.createObject("Roda", box);
            g->transform().setLocalPosition(at);
            auto* wc = g->addComponent<WheelCollider>();
            wc->setRadius(0.4f);
            wc->suspensionDistance = 0.2f;
            wc->suspensionSpring = 40000;
            wc->suspensionDamper = 4500;
            wheels.push_back(wc);
        }
    }
};

}  // namespace

TEST(WheelCollider, APlainBodyStandsOnItsSprings) {
    Cart c;
    c.w.runFor(3.0);
    for (WheelCollider* wc : c.wheels) {
        EXPECT_TRUE(wc->isGrounded());
        EXPECT_FLOAT_EQ(wc->springMaxLength(), 0.2f);
        // The force at full travel is stiffness times length: 40000 N/m over 0.2 m gives 8000 N.
        EXPECT_FLOAT_EQ(wc->springMaxForce(), 8000);
        // A quarter of the weight on each spring of 40000 N/m: about 6 cm of its 20.
        EXPECT_NEAR(wc->compression(), 2450.0f / 40000.0f, 0.03f);
        Vec3 at;
        Quat turn;
        wc->getWorldPose(at, turn);
        EXPECT_NEAR(at.y, 0.4f, 0.03f) << "the wheel centre one radius above the ground";
    }
    EXPECT_LT(c.box->getComponent<Rigidbody>()->velocity().length(), 0.05f);
}

TEST(WheelCollider, ItsBrakeTorqueHoldsTheBodyOnASlope) {
    Cart braked(8);
    for (WheelCollider* wc : braked.wheels) wc->brakeTorque = 5000;
    braked.w.runFor(1.0);
    // The reference position is taken after one second, so the drop onto the springs does not
    // count as sliding.
    Vec3 at = braked.box->transform().position();
    braked.w.runFor(3.0);
    EXPECT_LT(distance(braked.box->transform().position(), at), 0.1f);
    Cart free(8);
    free.w.runFor(4.0);
    EXPECT_GT(distance(free.box->transform().position(), Vec3{0, 1.2f, 0}), 1.0f) << "unbraked, it rolls";
}
