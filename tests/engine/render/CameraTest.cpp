#include <gtest/gtest.h>

#include <cmath>

#include "engine/image/Texture.h"
#include "engine/render/Camera.h"
#include "tests/common/TestWorld.h"

using namespace engine;

namespace {
Camera* addCamera(Scene& s, const char* name, float depth, const char* tag = "Untagged") {
    auto* go = s.createObject(name);
    go->setTag(tag);
    auto* c = go->addComponent<Camera>();
    c->depth = depth;
    return c;
}
}  // namespace

TEST(Camera, HighestDepthOfEnabledActiveCamerasDraws) {
    testing_support::TestWorld world;
    Scene& s = world.scene();
    EXPECT_EQ(Camera::current(s), nullptr);
    EXPECT_EQ(Camera::main(s), nullptr);
    Camera* menu = addCamera(s, "Menu", 1, "MainCamera");
    Camera* drive = addCamera(s, "Drive", 5);
    Camera* tie = addCamera(s, "Tie", 5);
    EXPECT_EQ(Camera::current(s), drive);  // ties: first in scene order
    drive->setEnabled(false);
    EXPECT_EQ(Camera::current(s), tie);
    tie->gameObject().setActive(false);
    EXPECT_EQ(Camera::current(s), menu);
    EXPECT_EQ(Camera::main(s), menu);
    menu->setEnabled(false);
    EXPECT_EQ(Camera::main(s), nullptr);
    EXPECT_EQ(Camera::current(s), nullptr);
}

TEST(Camera, ViewportPointOfWhatItLooksAt) {
    testing_support::TestWorld world;
    Camera* c = addCamera(world.scene(), "C", 0);
    c->transform().setPosition({0, 2, -10});
    c->transform().lookAt({0, 2, 0});
    Vec3 centre = c->worldToViewportPoint({0, 2, 0}, 16.0f / 9.0f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    Vec3 right = c->worldToViewportPoint({1, 3, 0}, 1.0f);
    EXPECT_GT(right.x, 0.5f);  // +X is to the right and +Y up on screen
    EXPECT_GT(right.y, 0.5f);
    EXPECT_LT(c->worldToViewportPoint({0, 2, -20}, 1.0f).z, 0.0f);
}

// A top-down orthographic camera: a point at the edge of the view lands on the viewport's edge, through the
// point function and the projection matrix alike, whatever the camera's height.
TEST(Camera, OrthographicEdgeOfTheViewIsTheViewportEdgeAtAnyHeight) {
    testing_support::TestWorld world;
    Camera* c = addCamera(world.scene(), "Top", 0);
    c->orthographic = true;
    c->orthographicSize = 75;
    c->farClipPlane = 2000;
    const float aspect = 2.0f;
    c->transform().setRotation(Quat::euler(90, 0, 0));  // looking straight down
    for (float height : {10.0f, 150.0f, 900.0f}) {
        c->transform().setPosition({0, height, 0});
        Vec3 up = c->transform().up(), right = c->transform().right();
        struct Edge {
            Vec3 world;
            float x, y;
        };
        for (const Edge& e : {Edge{up * 75.0f, 0.5f, 1.0f}, Edge{-up * 75.0f, 0.5f, 0.0f},
                              Edge{right * 150.0f, 1.0f, 0.5f}, Edge{-right * 150.0f, 0.0f, 0.5f}}) {
            Vec3 v = c->worldToViewportPoint(e.world, aspect);
            EXPECT_NEAR(v.x, e.x, 1e-4f) << height;
            EXPECT_NEAR(v.y, e.y, 1e-4f) << height;
            EXPECT_NEAR(v.z, height, 1e-3f);
            Mat4 clip = c->projectionMatrix(aspect) * c->viewMatrix();
            Vec3 ndc = clip.transformPoint(e.world);  // w stays 1 under an orthographic projection
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, e.x, 1e-4f) << height;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, e.y, 1e-4f) << height;
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
    }
    // Perspective, the default, puts the same point well inside the view from high up.
    c->orthographic = false;
    c->transform().setPosition({0, 900, 0});
    EXPECT_LT(c->worldToViewportPoint(c->transform().up() * 75.0f, aspect).y, 0.6f);
}

TEST(Camera, CameraWithTargetTextureNeverDrawsTheScreen) {
    testing_support::TestWorld world;
    Scene& s = world.scene();
    Camera* screen = addCamera(s, "Screen", 0);
    Camera* mini = addCamera(s, "Minimap", 50);
    mini->targetTexture = std::make_shared<Texture>(128, 96);
    EXPECT_EQ(Camera::current(s), screen);
    screen->setEnabled(false);
    EXPECT_EQ(Camera::current(s), nullptr) << "not even as the only camera";
    world.runFrames(3);  // headless: nothing draws it, the texture keeps its size
    EXPECT_EQ(mini->targetTexture->width(), 128);
    EXPECT_EQ(mini->targetTexture->height(), 96);
    EXPECT_FALSE(mini->targetTexture->gpu.renderTarget);
}

// The choice is made among the cameras that have woken; scene order, not waking order, breaks a tie.
TEST(Camera, CurrentFollowsSceneOrderWakingAndDestructionLikeTheSceneSearch) {
    testing_support::TestWorld world;
    Scene& s = world.scene();
    auto* holder = s.createObject("Holder");
    holder->setActive(false);
    Camera* first = holder->addComponent<Camera>();
    first->depth = 5;
    Camera* later = addCamera(s, "Later", 5);
    EXPECT_EQ(Camera::current(s), later) << "a camera on a hidden object";
    holder->setActive(true);  // wakes after `later`, stands before it in the scene
    EXPECT_EQ(Camera::current(s), first);
    Camera* top = addCamera(s, "Top", 9);
    EXPECT_EQ(Camera::current(s), top);
    s.destroy(&top->gameObject());
    EXPECT_EQ(Camera::current(s), top) << "until the end of the frame, as the scene search";
    world.runFrames(1);
    EXPECT_EQ(Camera::current(s), first);
    first->depth = std::nanf("");
    EXPECT_EQ(Camera::current(s), first) << "a depth that is not a number loses no tie it would win in order";
    holder->setActive(false);
    EXPECT_EQ(Camera::current(s), later);
}
