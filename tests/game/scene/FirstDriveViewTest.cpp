// What the first drive shows through the driving camera: the whole truck, seen from behind and above.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/game/scene/FirstDrive.h"

using engine::Vec3;

TEST(FirstDriveView, TheDrivingCameraShowsTheWholeTruckFromBehindAndAbove) {
    game_test::Game g;
    engine::GameObject* truck = game_test::firstDrive(g);
    ASSERT_TRUE(truck);
    g.world.runFor(1);
    engine::Camera* view = engine::Camera::current(g.world.scene());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->gameObject().name(), "Main Camera");
    const Vec3 eye = view->transform().position();
    const Vec3 toEye = eye - truck->transform().position();
    EXPECT_LT(engine::dot(toEye, truck->transform().forward()), 0) << "the camera is behind the truck";

    // Every corner of the truck's collision boxes lies well in front of the camera, and the roof corners inside a
    // 16:9 screen (too close, the cab's back wall fills the view and its roof leaves the screen's top).
    int corners = 0;
    for (auto* box : truck->getComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger()) continue;
        const engine::Transform& t = box->transform();
        for (int i = 0; i < 8; ++i) {
            const Vec3 half = box->size() * 0.5f;
            const Vec3 local = box->center() + Vec3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                    i & 4 ? half.z : -half.z};
            const Vec3 at = view->worldToViewportPoint(t.transformPoint(local), 1280.0f / 720.0f);
            ++corners;
            EXPECT_GT(at.z, 3.0f) << box->gameObject().name() << " corner " << i;
            if (!(i & 2)) continue;
            EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1)
                << box->gameObject().name() << " corner " << i << " at " << at.x << ", " << at.y;
        }
    }
    EXPECT_GE(corners, 8);
}
