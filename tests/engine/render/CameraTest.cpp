#include <gtest/gtest.h>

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
