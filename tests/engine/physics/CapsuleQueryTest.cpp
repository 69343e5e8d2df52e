// The capsule cast and the capsule overlap: what a kinematic character moves and recovers with.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "tests/common/PhysicsFixture.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;

namespace {

// A wall of the given kind facing -Z, its face at z = 2: a box, or a mesh (the ground grid stood up).
GameObject* wall(Scene& s, bool mesh) {
    if (!mesh) return boxObject(s, "Parede", {0, 1, 2.5f}, {10, 4, 1});
    GameObject* g = groundMesh(s, 10);
    g->transform().setPosition({0, 1, 2});
    g->transform().setRotation(Quat::euler(-90, 0, 0));  // the grid's up (+Y) turned to face -Z
    return g;
}

}  // namespace

TEST(PhysicsWorld, CapsuleCastMeetsABoxAndAMeshAtTheirFace) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh" : "box");
        TestWorld w;
        Scene& s = w.scene();
        GameObject* target = wall(s, mesh);
        PhysicsWorld& world = s.system<PhysicsWorld>();
        // Upright capsule of radius 0.3, sphere centres at y 0.5 and 1.5, starting at z = -3 (1 m thick shell).
        RaycastHit hit;
        ASSERT_TRUE(world.capsuleCast({0, 0.5f, -3}, {0, 1.5f, -3}, 0.3f, {0, 0, 1}, hit, 10));
        EXPECT_NEAR(hit.distance, 4.7f, 0.01f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.z, 2.0f, 0.01f);
        EXPECT_EQ(&hit.collider->gameObject(), target);
        // Lying along X, swept at 45 degrees in XZ: the distance along the direction grows by sqrt 2.
        ASSERT_TRUE(world.capsuleCast({-1, 1, -3}, {1, 1, -3}, 0.3f, {1, 0, 1}, hit, 20));
        EXPECT_NEAR(hit.distance, 4.7f * std::sqrt(2.0f), 0.02f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        // Too short, and pointing away.
        EXPECT_FALSE(world.capsuleCast({0, 0.5f, -3}, {0, 1.5f, -3}, 0.3f, {0, 0, 1}, hit, 4.6f));
        EXPECT_FALSE(world.capsuleCast({0, 0.5f, -3}, {0, 1.5f, -3}, 0.3f, {0, 0, -1}, hit, 10));
    }
}

TEST(PhysicsWorld, CapsuleOverlapPushesACapsuleSunkIntoTheFloorBackUp) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh" : "box");
        TestWorld w;
        Scene& s = w.scene();
        GameObject* floor = mesh ? groundMesh(s, 20) : boxObject(s, "Chao", {0, -0.5f, 0}, {20, 1, 20});
        boxObject(s, "Longe", {8, 0.5f, 8}, {1, 1, 1});
        PhysicsWorld& world = s.system<PhysicsWorld>();
        // Bottom of the capsule 0.1 m below the floor's top (y = 0).
        std::vector<OverlapHit> hits = world.overlapCapsule({0.2f, 0.2f, 0.3f}, {0.2f, 1.2f, 0.3f}, 0.3f);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(&hits[0].collider->gameObject(), floor);
        EXPECT_NEAR(hits[0].depth, 0.1f, 0.005f);
        EXPECT_NEAR(hits[0].direction.y, 1.0f, 1e-3f);
        // Lifted clear, nothing.
        EXPECT_TRUE(world.overlapCapsule({0, 0.35f, 0}, {0, 1.35f, 0}, 0.3f).empty());
    }
}

TEST(PhysicsWorld, CapsuleOverlapPushesSidewaysOutOfAWall) {
    TestWorld w;
    Scene& s = w.scene();
    boxObject(s, "Parede", {1, 1, 0}, {1, 4, 10});  // face at x = 0.5
    PhysicsWorld& world = s.system<PhysicsWorld>();
    std::vector<OverlapHit> hits = world.overlapCapsule({0.3f, 0.5f, 0}, {0.3f, 1.5f, 0}, 0.3f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].depth, 0.1f, 0.005f);
    EXPECT_NEAR(hits[0].direction.x, -1.0f, 1e-3f);
}

TEST(PhysicsWorld, CapsuleQueriesNeverReportTheSkippedBody) {
    TestWorld w;
    Scene& s = w.scene();
    boxObject(s, "Chao", {0, -0.5f, 0}, {20, 1, 20});
    boxObject(s, "Parede", {0, 1, 3}, {10, 4, 1});
    GameObject* zone = boxObject(s, "Zona", {0, 1, 0}, {4, 4, 4}, true);
    GameObject* driver = s.createObject("Motorista");
    driver->transform().setPosition({0, 0, 0});
    auto* rb = driver->addComponent<Rigidbody>();
    rb->setKinematic(true);
    auto* capsule = driver->addComponent<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.85f, 0});  // 0.05 m into the floor
    PhysicsWorld& world = s.system<PhysicsWorld>();
    w.runFrames(2);

    const Vec3 p1{0, 0.25f, 0}, p2{0, 1.45f, 0};
    RaycastHit hit;
    ASSERT_TRUE(world.capsuleCast(p1, p2, 0.3f, {0, 0, 1}, hit, 10, kAllLayers, TriggerQuery::Ignore, rb));
    EXPECT_EQ(hit.collider->gameObject().name(), "Parede");
    for (const OverlapHit& h : world.overlapCapsule(p1, p2, 0.3f, kAllLayers, TriggerQuery::Collide, rb))
        EXPECT_NE(h.collider, capsule);
    // Without the option the character's own capsule is there, and the trigger only when triggers count.
    auto names = [](const std::vector<OverlapHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(world.overlapCapsule(p1, p2, 0.3f)), (std::vector<std::string>{"Chao", "Motorista", "Zona"}));
    EXPECT_EQ(names(world.overlapCapsule(p1, p2, 0.3f, kAllLayers, TriggerQuery::Ignore, rb)),
              (std::vector<std::string>{"Chao"}));
    (void)zone;
}
