/*
 * Checks how a follow camera finds its place, first on ThirdPersonFollow alone and then through a
 * whole scene. The body turns the target's pose into a goal, and advance moves towards it with
 * damping and keeps out of walls. CameraBrain picks one live VirtualCamera and writes its result
 * to the main camera's transform and field of view. An advance with true as its third argument
 * starts at the goal; later ones pass false and continue from the last result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "tests/common/PhysicsFixture.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Rig {
    GameObject* target;
    VirtualCamera* vcam;
    Camera* camera;
    CameraBrain* brain;
};

// Builds a target, a virtual camera following it and a tagged main camera with a brain. The scene
// owns them all, so the returned pointers are good only while its TestWorld lives. No frame has
// run yet, so callers can still change the body before the brain first uses it.
Rig rig(Scene& s, Vec3 targetAt) {
    GameObject* target = s.createObject("CameraTarget");
    target->transform().setPosition(targetAt);
    auto* vcam = s.createObject("VirtualCamera")->addComponent<VirtualCamera>();
    vcam->follow = target;
    GameObject* main = s.createObject("Main Camera");
    main->setTag("MainCamera");
    auto* camera = main->addComponent<Camera>();
    return {target, vcam, camera, main->addComponent<CameraBrain>()};
}

}  // namespace

TEST(VirtualCamera, RemovingTheBodyLeavesNoneAndAddingGivesOneWithTheDefaults) {
    TestWorld w;
    auto* vcam = w.scene().createObject("VirtualCamera")->addComponent<VirtualCamera>();
    ASSERT_NE(vcam->body(), nullptr);
    // A value off the default, so that a body kept or restored by mistake would show in the
    // comparison below.
    vcam->body()->cameraDistance = 9;
    vcam->removeBody();
    EXPECT_EQ(vcam->body(), nullptr);
    ThirdPersonFollow* body = vcam->addThirdPersonFollow();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(vcam->body(), body);
    const ThirdPersonFollow defaults;
    EXPECT_EQ(body->cameraDistance, defaults.cameraDistance);
    EXPECT_EQ(body->damping, defaults.damping);
    EXPECT_EQ(body->shoulderOffset, defaults.shoulderOffset);
}

TEST(VirtualCamera, AddingABodyWhileBeingDestroyedGivesNone) {
    // Tries to add a body from its own destruction, as a component tearing down a rig would.
    struct Adder : Component {
        Ref<VirtualCamera> vcam;
        int* added = nullptr;
        // Goes through the Ref with no check, so the virtual camera must still be reachable while
        // its object is being torn down.
        void onDestroy() override { *added = vcam->addThirdPersonFollow() != nullptr ? 1 : 0; }
    };
    TestWorld w;
    GameObject* g = w.scene().createObject("VirtualCamera");
    auto* adder = g->addComponent<Adder>();
    adder->vcam = g->addComponent<VirtualCamera>();
    // -1 tells an onDestroy that never ran from one that ran and got no body (0).
    int added = -1;
    adder->added = &added;
    w.scene().destroy(g);
    w.runFrames(1);
    EXPECT_EQ(added, 0);
}

TEST(ThirdPersonFollow, TheGoalGoesUpByTheShoulderThenBackByTheDistance) {
    struct Row {
        const char* name;
        float distance;
        Vec3 shoulder;
        float yaw, pitch;
        Vec3 expected;  // target at (1, 2, 3)
    };
    // Pitch 45 looks down, so backing off by 2 raises the camera by 2 * 0.7071 = 1.414 and moves
    // it back by as much: y 3.414, z 1.586. With yaw 90 forward is +X and right is -Z, so 4 back
    // and 0.5 right give x -3 and z 2.5.
    const float s45 = std::sqrt(0.5f);
    for (const Row& row : {Row{"straight behind", 4, {0, 0, 0}, 0, 0, {1, 2, -1}},
                           Row{"shoulder up and right", 4, {0.5f, 0.3f, 0}, 0, 0, {1.5f, 2.3f, -1}},
                           Row{"target turned right", 4, {0.5f, 0, 0}, 90, 0, {1 - 4, 2, 3 - 0.5f}},
                           Row{"target looking down 45", 2, {0, 0, 0}, 0, 45, {1, 2 + 2 * s45, 3 - 2 * s45}},
                           Row{"first person", 0, {0, 0.39f, 0}, 30, 0, {1, 2.39f, 3}}}) {
        SCOPED_TRACE(row.name);
        ThirdPersonFollow body;
        body.cameraDistance = row.distance;
        body.shoulderOffset = row.shoulder;
        const Pose target{{1, 2, 3}, Quat::euler(row.pitch, row.yaw, 0)};
        const Pose goal = body.goal(target);
        expectNear(goal.position, row.expected, 1e-4f);
        EXPECT_NEAR(Quat::angle(goal.rotation, target.rotation), 0, 0.1f);  // degrees
    }
}

TEST(ThirdPersonFollow, DampingZeroIsExactAndDampingLeavesAboutOnePercentAfterItsTime) {
    for (float d : {0.0f, 0.3f}) {
        SCOPED_TRACE(d);
        // One twentieth of the longer damping time, so 20 steps add up to exactly that time.
        const float dt = 0.3f / 20;
        ThirdPersonFollow body;
        body.cameraDistance = 4;
        body.shoulderOffset = {};
        body.damping = {d, d, d};
        Pose target{{0, 0, 0}, Quat::identity()};
        // Places the camera at the first goal, (0, 0, -4), so the damping has a known start.
        body.advance(target, dt, true, nullptr, nullptr);
        // The target jumps 10 m along each axis of its frame (turned 90 degrees, so the frame matters).
        target = {{10, 10, 10}, Quat::euler(0, 90, 0)};
        Pose p = body.advance(target, dt, false, nullptr, nullptr);
        const Vec3 goal = body.goal(target).position;
        // Handled apart, as the formula below divides by d.
        if (d == 0) {
            expectNear(p.position, goal, 1e-5f);
            continue;
        }
        // From (0, 0, -4) to the new goal (6, 10, 10), about 18.2 m. With equal damping on all
        // axes this offset shrinks by the same factor in every direction, so its length alone is
        // enough to test.
        const float start = (body.goal({{0, 0, 0}, Quat::identity()}).position - goal).length();
        // What is left after a time t is exp(-4.6 * t / d). One step is d / 20, so exp(-0.23) =
        // 0.79 of the way remains; after t = d it is exp(-4.6) = 0.01.
        EXPECT_NEAR((p.position - goal).length() / start, std::exp(-4.6f * dt / d), 1e-3f);
        // Starts at 1 because the first of the 20 steps has been taken above.
        for (int i = 1; i < 20; ++i) p = body.advance(target, dt, false, nullptr, nullptr);
        EXPECT_NEAR((p.position - goal).length() / start, 0.01f, 0.0005f);
    }
}

TEST(ThirdPersonFollow, PerAxisDampingIsInTheTargetsFrame) {
    ThirdPersonFollow body;
    body.cameraDistance = 0;
    body.shoulderOffset = {};
    // With no distance and no shoulder offset the goal is the target's own position, so only the
    // damping shapes the result.
    body.damping = {0, 0, 1};  // only along the target's forward
    const Quat facingX = Quat::euler(0, 90, 0);
    body.advance({{0, 0, 0}, facingX}, 0.1f, true, nullptr, nullptr);
    // Moved along world X (the target's forward): damped. Along world Z (its left-right): at once.
    Pose p = body.advance({{1, 0, 1}, facingX}, 0.1f, false, nullptr, nullptr);
    EXPECT_NEAR(p.position.z, 1, 1e-5f);
    // After 0.1 s with damping 1, exp(-0.46) = 0.63 of the metre is still to go, so x is about
    // 0.37.
    EXPECT_NEAR(p.position.x, 1 - std::exp(-0.46f), 1e-4f);
}

TEST(ThirdPersonFollow, AWallPullsTheCameraInFrontOfItButTheTargetsOwnBodyDoesNot) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject* driver = s.createObject("Motorista");
    driver->addComponent<Rigidbody>()->setKinematic(true);
    auto* capsule = driver->addComponent<CapsuleCollider>();
    capsule->setCenter({0, 1, 0});
    GameObject* target = s.createObject("Alvo", driver);
    target->transform().setLocalPosition({0, 1.5f, 0});
    PhysicsWorld& world = s.system<PhysicsWorld>();
    ThirdPersonFollow body;
    body.cameraDistance = 4;
    body.shoulderOffset = {};
    body.cameraRadius = 0.2f;
    const Pose t{target->transform().position(), Quat::identity()};
    // The last argument names the body the camera must ignore. The target is a child of that
    // driver, so without it the driver's capsule could count as an obstacle.
    Pose p = body.advance(t, 0.02f, true, &world, driver->getComponent<Rigidbody>());
    expectNear(p.position, {0, 1.5f, -4}, 1e-3f);
    // A wall 2 m behind: the camera stops its radius in front of it.
    physics_test::boxObject(s, "Parede", {0, 1.5f, -2.5f}, {6, 4, 1});
    // Not a fresh start, yet one step of 0.02 s has to bring the camera in from -4: damping must
    // not leave it inside the wall.
    p = body.advance(t, 0.02f, false, &world, driver->getComponent<Rigidbody>());
    // The box is 1 m deep around z = -2.5, so its near face is at -2, and the radius of 0.2 puts
    // the camera at -1.8.
    EXPECT_NEAR(p.position.z, -2 + 0.2f, 0.02f);
    EXPECT_NEAR(p.position.y, 1.5f, 1e-3f);
}

TEST(CameraBrain, OffItLeavesTheMainCameraAloneAndOnItPutsItAtTheGoalInTheSameFrame) {
    TestWorld w;
    Rig r = rig(w.scene(), {0, 1.5f, 0});
    r.vcam->body()->cameraDistance = 4;
    r.vcam->body()->shoulderOffset = {};
    w.runFrames(1);
    // Switched off after one frame at work, so the test also covers a brain that already had a
    // live camera.
    r.brain->setEnabled(false);
    GameObject& main = r.camera->gameObject();
    main.transform().setPosition({50, 50, 50});
    const float fov = r.camera->fieldOfView;
    r.vcam->fieldOfView = 35;
    w.runFor(0.5);
    EXPECT_EQ(main.transform().position(), (Vec3{50, 50, 50}));
    EXPECT_EQ(r.camera->fieldOfView, fov);

    // Enables the brain in the middle of a frame, from update. The camera has to be at the goal
    // when that same frame ends, not one frame late.
    struct SwitchOn : Component {
        Ref<CameraBrain> brain;
        void update() override {
            if (brain && !brain->enabled()) brain->setEnabled(true);
        }
    };
    w.scene().createObject("Switch")->addComponent<SwitchOn>()->brain = r.brain;
    w.runFrames(1);
    expectNear(main.transform().position(), {0, 1.5f, -4}, 1e-4f);
    EXPECT_EQ(r.camera->fieldOfView, 35);
}

TEST(CameraBrain, TheLiveCameraIsTheHighestPriorityAndOnATieTheLastEnabled) {
    TestWorld w;
    Rig r = rig(w.scene(), {0, 1.5f, 0});
    // Each camera gets its own distance, so the main camera's z shows which one is really in use:
    // -8, -2 or -4.
    auto make = [&](const char* name, int priority, float distance) {
        auto* v = w.scene().createObject(name)->addComponent<VirtualCamera>();
        v->follow = r.target;
        v->priority = priority;
        v->body()->cameraDistance = distance;
        v->body()->shoulderOffset = {};
        return v;
    };
    r.vcam->priority = 10;
    r.vcam->body()->cameraDistance = 4;
    r.vcam->body()->shoulderOffset = {};
    VirtualCamera* high = make("Alta", 20, 8);
    VirtualCamera* tie = make("Empate", 10, 2);
    GameObject& main = r.camera->gameObject();
    w.runFrames(1);
    EXPECT_EQ(r.brain->liveCamera(), high);
    EXPECT_NEAR(main.transform().position().z, -8, 1e-4f);
    high->setEnabled(false);
    w.runFrames(1);
    EXPECT_EQ(r.brain->liveCamera(), tie);  // enabled after r.vcam
    // The newly live camera starts at its goal, with no damping from the last one.
    EXPECT_NEAR(main.transform().position().z, -2, 1e-4f);
    // Off and on again makes r.vcam the last enabled, so it wins the tie it lost before.
    r.vcam->setEnabled(false);
    r.vcam->setEnabled(true);
    w.runFrames(1);
    EXPECT_EQ(r.brain->liveCamera(), r.vcam);
}

TEST(CameraBrain, FollowsWithTheBodysDampingAndTakesTheFieldOfView) {
    TestWorld w;
    Rig r = rig(w.scene(), {0, 0, 0});
    r.vcam->fieldOfView = 72;
    ThirdPersonFollow* body = r.vcam->addThirdPersonFollow();
    body->cameraDistance = 4;
    body->damping = {0.5f, 0.5f, 0.5f};
    body->shoulderOffset = {};
    // The first frame puts the camera at its goal, z = -4. Only then is the target moved, so the
    // next frame shows pure damping.
    w.runFrames(1);
    EXPECT_EQ(r.camera->fieldOfView, 72);
    r.target->transform().setPosition({0, 0, 10});
    w.runFrames(1);
    const float z = r.camera->gameObject().transform().position().z;
    // The goal has jumped to z = 6. The camera must have started but be more than 1 m short: at
    // 1/64 s a frame exp(-4.6 / 64 / 0.5) = 0.87 of the 10 m remains, about z = -2.7.
    EXPECT_GT(z, -4);
    EXPECT_LT(z, 6 - 1);
}
