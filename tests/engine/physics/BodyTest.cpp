/*
 * Exercises rigid bodies through their component calls in a stepped test world. A typical test
 * builds a small scene with the box and mesh helpers, sets up a body, runs simulated time and
 * compares its pose or velocity with a value worked out by hand. Frames last 1/64 s while physics
 * steps last 0.02 s, so a frame does not always contain a step. The body's position and the
 * Transform's are separate readings, and some tests check when they agree and when they may
 * differ.
 */
#include <gtest/gtest.h>

#include "tests/common/TestWorld.h"
#include "tests/common/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;

TEST(Rigidbody, BoxRestsOnMapMeshAfterTwoSeconds) {
    TestWorld w;
    Scene& s = w.scene();
    // 20 cells scaled by 2: the mesh reaches x = 20 only at its world scale.
    groundMesh(s, 20, {2, 1, 2});
    Rigidbody* rb = dynamicBox(s, "Caixa", {15, 3, 0}, {1, 1, 1}, 50);
    w.runFor(2.0);
    Vec3 p = rb->transform().position();
    // The box's half edge is 0.5, so its centre rests there above the mesh at y = 0. The 2.5 m
    // fall takes about 0.7 s, which leaves over a second to come to rest.
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 15.0f, 0.05f);
    EXPECT_LT(rb->velocity().length(), 0.05f);
}

TEST(Rigidbody, DisabledMeshColliderDoesNotHold) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* tree = groundMesh(s, 10);
    tree->getComponent<MeshCollider>()->setEnabled(false);
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 3, 0}, {1, 1, 1});
    w.runFor(2.0);
    // Free fall for 2 s covers about 19.6 m and would end near y = -16.6, so -5 is a wide margin
    // that still rules out resting on the mesh.
    EXPECT_LT(rb->transform().position().y, -5.0f);
}

TEST(Rigidbody, GravityAndKinematicFlags) {
    struct Row {
        const char* name;
        bool gravity, kinematic;
        bool falls;
    };
    for (const Row& row : {Row{"default", true, false, true}, Row{"no gravity", false, false, false},
                           Row{"kinematic", true, true, false}}) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        Rigidbody* rb = dynamicBox(w.scene(), "Caixa", {0, 10, 0}, {1, 1, 1});
        rb->setUseGravity(row.gravity);
        rb->setKinematic(row.kinematic);
        // After 1 s a falling box should be near 10 - 4.9 = 5.1. At that speed one 0.02 s step
        // more or less shifts it by about 0.2 m, which the tolerance of 0.3 covers.
        w.runFor(1.0);
        float y = rb->transform().position().y;
        if (row.falls)
            EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.3f);
        else
            EXPECT_FLOAT_EQ(y, 10.0f);
    }
}

TEST(Rigidbody, TeleportKeepsVelocityAndMovesAtOnce) {
    TestWorld w;
    Rigidbody* rb = dynamicBox(w.scene(), "Caixa", {0, 0, 0}, {1, 1, 1});
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    w.runFor(1.0);
    EXPECT_NEAR(rb->transform().position().x, 1.0f, 0.05f);
    // Moving the Transform is a teleport at the next step.
    rb->transform().setPosition({100, 0, 0});
    // Long enough for at least one physics step, which picks up the Transform's new position. The
    // body travels only about 0.05 m in that time, within the tolerance.
    w.runFor(0.05);
    EXPECT_NEAR(rb->position().x, 100.0f, 0.1f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    // No frame runs after this call, so both the body and the Transform must show the new pose
    // immediately.
    rb->teleport({-50, 2, 0}, Quat::euler(0, 90, 0));
    EXPECT_NEAR(rb->position().x, -50.0f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 2.0f, 1e-4f);
}

TEST(Rigidbody, ForcesImpulsesAndTorques) {
    TestWorld w;
    Rigidbody* rb = dynamicBox(w.scene(), "Caixa", {0, 0, 0}, {2, 2, 2}, 4);
    rb->setUseGravity(false);
    rb->setAngularDamping(0);
    w.runFrames(1);
    // An impulse is divided by the mass: 8 / 4 kg gives 2 m/s. It is read back without running a
    // frame, so it must act at once.
    rb->addForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    // VelocityChange ignores the mass, so the full 3 m/s arrives although the body weighs 4 kg.
    rb->addForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-4f);
    // A push at the +X face along +Z turns the body about -Y (left-handed: +Y turns +Z towards +X).
    rb->addForceAtPosition({0, 0, 1}, rb->worldCenterOfMass() + Vec3{1, 0, 0}, ForceMode::Impulse);
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
    // With all three axes frozen, even a strong torque impulse must leave neither rotation nor
    // angular velocity behind.
    rb->setFreezeRotation(true, true, true);
    rb->setAngularVelocity({});
    rb->addTorque({0, 50, 0}, ForceMode::Impulse);
    w.runFor(0.5);
    EXPECT_NEAR(Quat::angle(rb->rotation(), Quat::identity()), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(rb->angularVelocity().y, 0.0f);
}

TEST(Rigidbody, CollidersBelowTheBodyFormOneBody) {
    TestWorld w;
    Scene& s = w.scene();
    groundMesh(s, 20);
    GameObject* truck = s.createObject("Caminhao");
    truck->transform().setPosition({0, 2, 0});
    auto* rb = truck->addComponent<Rigidbody>();
    rb->setMass(4000);
    GameObject* chassis = boxObject(s, "Chassi", {0, 0, 0}, {2, 0.5f, 6}, false, truck);
    GameObject* cab = boxObject(s, "Cabine", {0, 1, 2}, {2, 1.5f, 2}, false, truck);
    w.runFrames(1);
    EXPECT_EQ(chassis->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(cab->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    // Volume-weighted: chassis 6 m^3 at z 0, cab 6 m^3 at z 2 (y 1): the centre lies halfway.
    Vec3 com = rb->centerOfMass();
    EXPECT_NEAR(com.z, 1.0f, 1e-3f);
    EXPECT_NEAR(com.y, 0.5f, 1e-3f);
    w.runFor(2.0);
    // Resting level on the chassis.
    EXPECT_NEAR(truck->transform().position().y, 0.25f, 0.03f);
    // The centre of mass at z = 1 lies well inside the chassis, which spans z from -3 to 3, so the
    // truck must not tip towards the cab.
    EXPECT_NEAR(Quat::angle(truck->transform().rotation(), Quat::identity()), 0.0f, 1.0f);
    // Without the body the colliders stay behind as static ones.
    s.destroy(rb);
    w.runFrames(2);
    EXPECT_EQ(chassis->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    Rigidbody* box = dynamicBox(s, "Caixa", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    w.runFor(1.5);
    // The chassis came to rest with its centre at 0.25, so its top is at 0.5, and the small box
    // adds its half edge of 0.25. Had the colliders vanished with the body, the box would lie on
    // the ground at 0.25.
    EXPECT_NEAR(box->transform().position().y, 0.5f + 0.25f, 0.05f);
}

TEST(Rigidbody, CopiesAreIndependentBodies) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 10, 0}, {1, 1, 1}, 7);
    rb->setUseGravity(false);
    GameObject* copy = s.instantiate(rb->gameObject(), Pose{{5, 10, 0}, Quat{}});
    auto* crb = copy->getComponent<Rigidbody>();
    ASSERT_NE(crb, nullptr);
    EXPECT_FLOAT_EQ(crb->mass(), 7.0f);
    // Gravity is now on for the copy only. In 0.5 s it falls about 1.2 m to below 9, while the
    // original must stay at exactly 10; shared state would move both or neither.
    crb->setUseGravity(true);
    w.runFor(0.5);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 10.0f);
    EXPECT_LT(copy->transform().position().y, 9.0f);
    EXPECT_NEAR(copy->transform().position().x, 5.0f, 1e-3f);
}

TEST(Rigidbody, LayersThatDoNotMeetPassThrough) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* floor = boxObject(s, "Chao", {0, 0, 0}, {10, 1, 10});
    floor->setLayer(3);
    Rigidbody* rb = dynamicBox(s, "Reboque", {0, 3, 0}, {1, 1, 1});
    rb->gameObject().setLayer(10);
    // This box keeps its default layer and serves as the control: it must land on the floor, at
    // 0.5 for the floor's top plus 0.5 for its half edge.
    Rigidbody* other = dynamicBox(s, "Caixa", {3, 3, 0}, {1, 1, 1});
    // The pair is set as (10, 3) and read back as (3, 10), because the order of the layers must
    // not matter.
    s.system<PhysicsWorld>().ignoreLayerCollision(10, 3);
    EXPECT_TRUE(s.system<PhysicsWorld>().getIgnoreLayerCollision(3, 10));
    w.runFor(1.5);
    EXPECT_LT(rb->transform().position().y, -1.0f);
    EXPECT_NEAR(other->transform().position().y, 1.0f, 0.05f);
}

TEST(Rigidbody, SleepsWhenRestingAndWakes) {
    TestWorld w;
    Scene& s = w.scene();
    boxObject(s, "Chao", {0, 0, 0}, {10, 1, 10});
    // Starts exactly in contact, floor top 0.5 plus half edge 0.5, so the 4 s are spent at rest
    // rather than falling.
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 1.0f, 0}, {1, 1, 1});
    w.runFor(4.0);
    EXPECT_TRUE(rb->isSleeping());
    rb->wakeUp();
    EXPECT_FALSE(rb->isSleeping());
    rb->setVelocity({0, 5, 0});
    // Two frames last about 0.031 s and so contain at least one 0.02 s step, which lifts the box
    // by nearly 0.1 m at 5 m/s.
    w.runFrames(2);
    EXPECT_GT(rb->transform().position().y, 1.05f);
}

TEST(Rigidbody, ContinuousCollisionStopsFastBodiesAtThinWalls) {
    // Both modes fire the same shot, so the detection setting alone decides the outcome. The
    // discrete run shows that the ball really is fast enough to get through the wall.
    for (auto mode : {CollisionDetection::Discrete, CollisionDetection::Continuous}) {
        bool continuous = mode == CollisionDetection::Continuous;
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        TestWorld w;
        Scene& s = w.scene();
        boxObject(s, "Parede", {0, 0, 0}, {4, 4, 0.1f});
        GameObject* ball = s.createObject("Bola");
        ball->transform().setPosition({0, 0, -3});
        ball->addComponent<SphereCollider>()->setRadius(0.1f);
        auto* rb = ball->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setCollisionDetection(mode);
        rb->setVelocity({0, 0, 150});  // 3 m per step
        w.runFor(0.2);
        // One check serves both modes: the ball must stay on the near side exactly when detection
        // is continuous.
        EXPECT_EQ(ball->transform().position().z < 0.0f, continuous);
    }
}

TEST(Rigidbody, InterpolationShowsThePoseBetweenTheLastTwoSteps) {
    TestWorld w;  // 1/64 s frames against 0.02 s steps: frames and steps do not line up
    Rigidbody* rb = dynamicBox(w.scene(), "Caixa", {0, 0, 0}, {1, 1, 1});
    rb->setUseGravity(false);
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    rb->setVelocity({1, 0, 0});
    w.runFor(0.5);
    // Frames and steps drift against each other, so eight frames in a row sample different
    // fractions of a step.
    for (int i = 0; i < 8; ++i) {
        w.runFrames(1);
        float shown = rb->transform().position().x, simulated = rb->position().x;
        EXPECT_LE(shown, simulated + 1e-5f);
        // At 1 m/s a step covers 0.02 m, so the shown pose may trail the simulated one by at most
        // that much.
        EXPECT_GE(shown, simulated - 0.02f - 1e-5f);
    }
    // The simulation itself is not held back by what the Transform shows.
    EXPECT_NEAR(rb->position().x, float(w.engine().time().fixedTime) - 0.02f, 0.05f);
}

TEST(Rigidbody, WritingTheCurrentMassOrCentreOfMassRebuildsNothing) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 3, 0}, {1, 1, 1}, 50);
    rb->setCenterOfMass({0, -0.2f, 0});
    w.runFor(0.1);
    // The baseline is taken after the body has run for a while, so rebuilds caused by the setup
    // are already counted.
    uint32_t before = rb->massRebuildCount();
    for (int i = 0; i < 20; ++i) {
        rb->setMass(50);
        rb->setCenterOfMass({0, -0.2f, 0});
        // Running a frame after each pair of writes also catches a rebuild that is put off until
        // the next step.
        w.runFrames(1);
    }
    EXPECT_EQ(rb->massRebuildCount(), before);
    rb->setMass(60);
    w.runFrames(1);
    EXPECT_EQ(rb->massRebuildCount(), before + 1);
    EXPECT_FLOAT_EQ(rb->mass(), 60);
}

TEST(Rigidbody, TeleportsAndKinematicSwitchesRaiseThePoseResetCount) {
    TestWorld w;
    Scene& s = w.scene();
    Rigidbody* rb = dynamicBox(s, "Caixa", {0, 3, 0}, {1, 1, 1}, 50);
    w.runFor(0.5);
    EXPECT_EQ(rb->poseResetCount(), 0u) << "falling is no break in the motion";
    rb->teleport({5, 3, 0}, Quat::identity());
    EXPECT_EQ(rb->poseResetCount(), 1u);
    rb->transform().setPosition({10, 3, 0});
    // Unlike teleport(), a Transform write counts only once a step has seen it. Two frames are
    // sure to contain one, while a single 1/64 s frame might not.
    w.runFrames(2);
    EXPECT_EQ(rb->poseResetCount(), 2u) << "a Transform move is taken as a teleport at the next step";
    rb->setKinematic(true);
    // Repeating the current state must not count, so the total goes from 2 to 3 and not to 4.
    rb->setKinematic(true);
    EXPECT_EQ(rb->poseResetCount(), 3u);
    rb->setKinematic(false);
    EXPECT_EQ(rb->poseResetCount(), 4u);
}
