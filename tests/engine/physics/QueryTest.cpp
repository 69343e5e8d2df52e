/*
 * Checks ray casts, sphere casts and sphere overlaps against box scenes whose answers can be
 * worked out by hand. The scenes are built first and queried through the scene's PhysicsWorld,
 * mostly without running a frame, so new colliders must be visible to queries at once. Several
 * cases put colliders on child objects of one body, to tell the collider that was hit from the
 * body it belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "tests/common/TestWorld.h"
#include "tests/common/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;

TEST(PhysicsWorld, SphereCastHitsAndMisses) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* floor = boxObject(s, "Chao", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
    floor->setLayer(4);
    PhysicsWorld& world = s.system<PhysicsWorld>();
    struct Row {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        uint32_t mask;
        bool hits;
    };
    // The first direction has length 2, yet the expected distance is the same 4 units, so
    // distances must not scale with the direction's length. The sphere's centre travels from y = 5
    // to y = 1, where its radius of 0.5 meets the top at 0.5; a limit of 3.5 therefore ends before
    // contact.
    for (const Row& row : {Row{"straight down", {0, 5, 0}, {0, -2, 0}, 10, kAllLayers, true},
                           Row{"beside the floor", {20, 5, 0}, {0, -1, 0}, 10, kAllLayers, false},
                           Row{"away from it", {0, 5, 0}, {0, 1, 0}, 10, kAllLayers, false},
                           Row{"too short", {0, 5, 0}, {0, -1, 0}, 3.5f, kAllLayers, false},
                           Row{"layer masked out", {0, 5, 0}, {0, -1, 0}, 10, ~(1u << 4), false}}) {
        SCOPED_TRACE(row.name);
        RaycastHit hit;
        // An assertion, because the checks below read the hit, which means nothing when the cast
        // missed.
        ASSERT_EQ(world.sphereCast(row.origin, 0.5f, row.direction, hit, row.maxDistance, row.mask), row.hits);
        if (!row.hits) continue;
        EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
        EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit.collider, floor->getComponent<BoxCollider>());
        // The floor has a collider but no body, so the hit names the one and leaves the other
        // null.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST(PhysicsWorld, RaycastReportsTheColliderOfACompoundAndItsBody) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* truck = s.createObject("Caminhao");
    truck->transform().setPosition({0, 1, 0});
    auto* rb = truck->addComponent<Rigidbody>();
    rb->setKinematic(true);
    // Child positions are relative to the truck at y = 1, which puts both boxes at the height of
    // the rays below.
    boxObject(s, "Frente", {0, 0, 2}, {1, 1, 1}, false, truck);
    GameObject* back = boxObject(s, "Tras", {0, 0, -2}, {1, 1, 1}, false, truck);
    // The trigger covers z = -7 to -5 and so lies on the ray in front of the truck's rear box.
    GameObject* zoneObject = boxObject(s, "Zona", {0, 1, -6}, {2, 2, 2}, true);
    PhysicsWorld& world = s.system<PhysicsWorld>();
    RaycastHit hit;
    // With the default arguments triggers count as hits, so the nearer zone hides the truck.
    ASSERT_TRUE(world.raycast({0, 1, -20}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, zoneObject->getComponent<BoxCollider>());
    ASSERT_TRUE(world.raycast({0, 1, -20}, {0, 0, 1}, hit, kInfinity, kAllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider, back->getComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, rb);
    // The rear box spans z = -2.5 to -1.5, and from -20 to its near face is 17.5.
    EXPECT_NEAR(hit.distance, 17.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The moved truck is found where it is after the next step.
    truck->transform().setPosition({10, 1, 0});
    w.runFor(0.05);
    EXPECT_FALSE(world.raycast({0, 1, -20}, {0, 0, 1}, hit, kInfinity, kAllLayers, TriggerQuery::Ignore));
}

TEST(PhysicsWorld, OverlapSphereListsEachTouchingColliderOnce) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* truck = s.createObject("Caminhao");
    truck->addComponent<Rigidbody>()->setKinematic(true);
    // The two boxes belong to one body and both reach into the sphere, so the result has to be
    // listed by collider and not by body.
    GameObject* a = boxObject(s, "A", {0.6f, 0, 0}, {1, 1, 1}, false, truck);
    GameObject* b = boxObject(s, "B", {-0.6f, 0, 0}, {1, 1, 1}, false, truck);
    GameObject* far = boxObject(s, "Longe", {10, 0, 0}, {1, 1, 1});
    GameObject* driver = s.createObject("Motorista");
    // The capsule's centre is outside the sphere of radius 1; it is found because its side reaches
    // in.
    driver->transform().setPosition({0, 0, 1.2f});
    driver->addComponent<CapsuleCollider>();
    driver->setLayer(8);
    PhysicsWorld& world = s.system<PhysicsWorld>();
    auto found = world.overlapSphere({0, 0, 0}, 1.0f);
    // Comparing the count with 1 rejects a collider listed twice as well as one left out. The
    // lambda refers to found itself, so it reads whatever result is stored there when it is
    // called.
    auto has = [&](GameObject* g) {
        return std::count(found.begin(), found.end(), g->getComponent<Collider>()) == 1;
    };
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(has(a) && has(b) && has(driver));
    EXPECT_FALSE(has(far));
    // The mask keeps layer 8 alone, which the driver has and the boxes were not given.
    found = world.overlapSphere({0, 0, 0}, 1.0f, 1u << 8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], driver->getComponent<Collider>());
}

TEST(PhysicsWorld, CastsSkipTheCollidersOfTheIgnoredBody) {
    TestWorld w;
    Scene& s = w.scene();
    boxObject(s, "Chao", {0, 0, 0}, {20, 1, 20});  // top at y = 0.5
    GameObject* truck = s.createObject("Caminhao");
    truck->transform().setPosition({0, 2, 0});
    auto* rb = truck->addComponent<Rigidbody>();
    rb->setKinematic(true);
    addBox(*truck, {2, 1, 4});                                      // bottom at y = 1.5
    boxObject(s, "Zona", {0, -1, 0}, {1, 0.5f, 1}, true, truck);     // trigger of the truck around y = 1
    GameObject* other = s.createObject("Outro");
    other->transform().setPosition({0, 2, 6});
    other->addComponent<Rigidbody>()->setKinematic(true);
    addBox(*other, {2, 1, 2});
    PhysicsWorld& world = s.system<PhysicsWorld>();
    struct Row {
        const char* name;
        Vec3 origin;
        const Rigidbody* ignored;
        float expectedY;
    };
    // From y = 4 the first thing below is the truck's top at 2 + 0.5 = 2.5. Ignoring the truck
    // must also pass its trigger, which spans y = 0.75 to 1.25, and reach the floor at 0.5. At z =
    // 6 the ray is clear of the truck, which ends at z = 2, and meets the other body.
    for (const Row& row : {Row{"own body reported without the option", {0, 4, 0}, nullptr, 2.5f},
                           Row{"own body and its trigger skipped", {0, 4, 0}, rb, 0.5f},
                           Row{"another body still reported", {0, 4, 6}, rb, 2.5f}}) {
        SCOPED_TRACE(row.name);
        RaycastHit ray, sphere;
        // TriggerQuery::Collide keeps triggers in play, so the truck's trigger can be skipped here
        // just because its body is ignored.
        ASSERT_TRUE(world.raycast(row.origin, {0, -1, 0}, ray, 10, kAllLayers, TriggerQuery::Collide, row.ignored));
        EXPECT_NEAR(ray.point.y, row.expectedY, 1e-3f);
        // The sphere starts one unit higher than the ray, but its contact point on a flat top has
        // the same height, so both share expectedY.
        ASSERT_TRUE(world.sphereCast(row.origin + Vec3{0, 1, 0}, 0.25f, {0, -1, 0}, sphere, 10, kAllLayers,
                                     TriggerQuery::Collide, row.ignored));
        EXPECT_NEAR(sphere.point.y, row.expectedY, 0.02f);
    }
}

TEST(PhysicsWorld, RaysMeetALargeBoxWithinAMillimetre) {
    TestWorld w;
    Scene& s = w.scene();
    boxObject(s, "Chao", {0, -1, 0}, {400, 2, 400});  // top at y = 0
    PhysicsWorld& world = s.system<PhysicsWorld>();
    float worst = 0;
    for (int i = 0; i < 200; ++i) {
        // Spreads 200 rays over a grid of 20 by 10, x from -30 to 40.3 and z from -20 to 27.7,
        // with seven slightly different heights so that rounding varies between them.
        Vec3 from{float(i % 20) * 3.7f - 30, 1.3f + 0.01f * float(i % 7), float(i / 20) * 5.3f - 20};
        RaycastHit hit;
        ASSERT_TRUE(world.raycast(from, {0, -1, 0}, hit, 3));
        // The top is at y = 0, so the height of the hit is itself the error.
        worst = std::max(worst, std::fabs(hit.point.y));
    }
    EXPECT_LT(worst, 0.001f);
}
