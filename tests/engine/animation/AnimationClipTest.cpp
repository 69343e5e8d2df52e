#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"

using namespace engine;

namespace {
// "Arm": x from 0 to 2 over a second, turned 0 -> 170 -> 190 degrees about Y (crossing 180 between 0.5 and 1).
AnimationClip armClip(bool loop) {
    AnimationClip c;
    c.name = "Swing";
    c.length = 1;
    c.loop = loop;
    AnimationCurve arm;
    arm.path = "Arm";
    arm.positions = {{0, {0, 0, 0}}, {1, {2, 0, 0}}};
    arm.rotations = {{0, Quat::identity()}, {0.5f, Quat::angleAxis(170, Vec3::up())}, {1, Quat::angleAxis(190, Vec3::up())}};
    c.curves.push_back(arm);
    return c;
}
}  // namespace

TEST(AnimationClip, LoopsWrapAndOnceHoldsTheEnds) {
    struct Row {
        bool loop;
        float t, x;
    };
    for (Row r : {Row{true, 0.25f, 0.5f}, Row{true, 1.25f, 0.5f}, Row{true, 2.75f, 1.5f}, Row{false, 0.25f, 0.5f},
                  Row{false, 1.25f, 2.0f}, Row{false, 7.0f, 2.0f}, Row{false, -1.0f, 0.0f}}) {
        AnimationClip c = armClip(r.loop);
        LocalPose p = c.sample(0, c.localTime(r.t));
        EXPECT_TRUE(p.hasPosition && p.hasRotation && !p.hasScale);
        EXPECT_NEAR(p.position.x, r.x, 1e-4f) << r.loop << " " << r.t;
    }
}

TEST(AnimationClip, RotationAcross180DegreesTakesTheShortWay) {
    AnimationClip c = armClip(false);
    // Half way from 170 to 190 is 180, not 0 (the long way round passes 0).
    Quat mid = c.sample(0, 0.75f).rotation;
    EXPECT_NEAR(Quat::angle(mid, Quat::angleAxis(180, Vec3::up())), 0.0f, 0.5f);
    Vec3 f = mid * Vec3::forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-3f);
    // Between the first keys it turns through 85 degrees at a quarter second.
    EXPECT_NEAR(Quat::angle(c.sample(0, 0.25f).rotation, Quat::identity()), 85.0f, 0.5f);
}

TEST(AnimationClip, FindsCurvesByPath) {
    AnimationClip c = armClip(true);
    EXPECT_EQ(c.findCurve("Arm"), 0);
    EXPECT_EQ(c.findCurve("Leg"), -1);
    EXPECT_EQ(c.keyCount(), 5u);
}
