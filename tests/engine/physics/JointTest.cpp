/*
 * Steps small scenes through a TestWorld and judges the joints by where the bodies end up. The
 * ConfigurableJoint cases get their joint from hitch and then set anchors, a connected body or a
 * break force on it. Where a joint may vanish during the run it is held in a Ref, which tests
 * false once the joint is gone.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/common/TestWorld.h"
#include "tests/common/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;

namespace {

// Locks the three linear axes and leaves the angular ones alone, which gives a ball joint: the
// anchor points stay together while the bodies turn. Callers set the anchors and connectedBody
// afterwards.
ConfigurableJoint* hitch(Rigidbody& rb) {
    auto* j = rb.gameObject().addComponent<ConfigurableJoint>();
    j->xMotion = j->yMotion = j->zMotion = JointMotion::Locked;
    j->angularYLimit = 70;  // stored; the free angular motions ignore it
    j->enableCollision = true;
    return j;
}

Vec3 anchorInWorld(const Joint& j) { return j.transform().transformPoint(j.anchor); }

}  // namespace

TEST(ConfigurableJoint, LockedLinearMotionsHoldABodyAtAWorldPoint) {
    TestWorld w;
    Rigidbody* rb = dynamicBox(w.scene(), "Caixa", {0, 5, 0}, {1, 1, 1}, 10);
    ConfigurableJoint* j = hitch(*rb);
    j->anchor = {0.5f, 0.5f, 0};  // a top corner
    j->connectedAnchor = {0.5f, 5.5f, 0};
    rb->setVelocity({0, 0, 3});
    w.runFor(2.0);
    EXPECT_TRUE(j->isActing());
    EXPECT_LT(distance(anchorInWorld(*j), {0.5f, 5.5f, 0}), 0.02f);
    // It swings below the point instead of falling.
    EXPECT_LT(rb->worldCenterOfMass().y, 5.5f);
    // The centre is about 0.71 from the held corner (0.5 across, 0.5 down), so it can sink to
    // about 5.5 - 0.71 = 4.79. A loose body would be far below 4 after two seconds.
    EXPECT_GT(rb->worldCenterOfMass().y, 4.0f);
}

TEST(ConfigurableJoint, KeepsTheAnchorsOfTwoBodiesTogetherWhileOneIsPushed) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* truck = dynamicBox(s, "Caminhao", {0, 0, 0}, {2, 1, 4}, 4000);
    Rigidbody* trailer = dynamicBox(s, "Reboque", {0, 0, -5}, {2, 1, 4}, 2000);
    for (Rigidbody* rb : {truck, trailer}) rb->setUseGravity(false);
    ConfigurableJoint* j = hitch(*truck);
    // Both anchors start at z = -2.5, from 0 - 2.5 on the truck and -5 + 2.5 on the trailer, so
    // there is no gap to close at first.
    j->anchor = {0, 0, -2.5f};
    j->connectedBody = trailer;
    j->connectedAnchor = {0, 0, 2.5f};
    j->enableCollision = false;
    float worst = 0;
    for (int i = 0; i < 100; ++i) {
        truck->addForceAtPosition({3000, 0, 20000}, truck->transform().transformPoint({0, 0, 2}));
        w.runFrames(1);
        // Sampled after every frame, because a gap that opened and closed again would not show in
        // the final positions.
        worst = std::max(worst, distance(anchorInWorld(*j), trailer->transform().transformPoint({0, 0, 2.5f})));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(trailer->transform().position().z, -4.0f);  // pulled along
    EXPECT_GT(trailer->velocity().z, 1.0f);
}

TEST(ConfigurableJoint, GoesWhenTheConnectedBodyIsDestroyed) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* a = dynamicBox(s, "A", {0, 0, 0}, {1, 1, 1});
    Rigidbody* b = dynamicBox(s, "B", {2, 0, 0}, {1, 1, 1});
    Ref<ConfigurableJoint> j = hitch(*a);
    j->connectedBody = b;
    w.runFrames(2);
    EXPECT_TRUE(j->isActing());
    s.destroy(&b->gameObject());
    w.runFrames(3);
    EXPECT_FALSE(j);
    w.runFor(1.0);  // the freed body keeps falling on its own
    EXPECT_LT(a->transform().position().y, -2.0f);
}

TEST(ConfigurableJoint, ClearingTheConnectedBodyTiesItToTheWorld) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* a = dynamicBox(s, "A", {0, 0, 0}, {1, 1, 1});
    Rigidbody* b = dynamicBox(s, "B", {2, 0, 0}, {1, 1, 1});
    b->setKinematic(true);
    Ref<ConfigurableJoint> j = hitch(*a);
    j->connectedBody = b;
    // In b's space; b stands at x = 2, so this is the world origin, where a already is.
    j->connectedAnchor = {-2, 0, 0};
    w.runFor(0.5);
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.02f);
    j->connectedBody = nullptr;
    // Without a connected body the anchor is a world point, so a has to be drawn up three units.
    j->connectedAnchor = {0, 3, 0};
    w.runFor(1.0);
    ASSERT_TRUE(j);
    EXPECT_LT(distance(a->transform().position(), {0, 3, 0}), 0.05f);
}

TEST(ConfigurableJoint, BreaksBeyondItsBreakForce) {
    struct Row {
        float breakForce;
        bool holds;
    };
    for (Row row : {Row{50, false}, Row{1000, true}}) {
        SCOPED_TRACE(row.breakForce);
        TestWorld w;
        Rigidbody* rb = dynamicBox(w.scene(), "Carga", {0, 0, 0}, {1, 1, 1}, 10);  // about 98 N hanging
        Ref<ConfigurableJoint> j = hitch(*rb);
        j->connectedAnchor = {0, 0, 0};
        j->breakForce = row.breakForce;
        w.runFor(1.0);
        EXPECT_EQ(bool(j), row.holds);
        EXPECT_EQ(rb->transform().position().y > -0.1f, row.holds);
    }
}

TEST(FixedJoint, HoldsTheRelativePose) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* base = dynamicBox(s, "Base", {0, 0, 0}, {1, 1, 1}, 100);
    Rigidbody* arm = dynamicBox(s, "Braco", {1.5f, 0.5f, 0}, {2, 0.2f, 0.2f}, 5);
    base->setKinematic(true);
    auto* j = arm->gameObject().addComponent<FixedJoint>();
    // No anchors are given: the pose at the moment of joining is the one to keep. The arm's centre
    // lies 1.5 to the side of the base, so its weight also tries to turn it.
    j->connectedBody = base;
    w.runFor(1.0);
    EXPECT_LT(distance(arm->transform().position(), {1.5f, 0.5f, 0}), 0.05f);
    EXPECT_LT(Quat::angle(arm->transform().rotation(), Quat::identity()), 2.0f);
}
