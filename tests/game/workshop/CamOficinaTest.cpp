/*
 * Tests the camera that orbits the selected accessory. It takes its target from f.move, turns yaw
 * and pitch with one joystick and slides the selection with the other. The fixture enables the
 * camera and holds a joystick through pointer events; running frames then turns that hold into
 * motion.
 */
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/workshop/WorkshopFixture.h"

namespace {

using namespace workshop_test;
using engine::GameObject;
using engine::Quat;

engine::Joystick* joystick(Oficina& o, const char* name, engine::Vec2 at) {
    GameObject* g = game::widgets::panel(*o.canvas, name, at, {200, 200}, {});
    return g->addComponent<engine::Joystick>();
}

// The joysticks are assigned in the setup callback. The default frame of 1/64 s is exact in
// binary, so 0.5 s is 32 whole frames with no rounding drift.
struct Camera {
    Oficina f;
    GameObject* sel = nullptr;
    explicit Camera(float frame = 1.0f / 64.0f)
        : f(
              [](Oficina& o) {
                  o.camOf->moveJoystick = joystick(o, "Mover", {-600, -300});
                  o.camOf->lookJoystick = joystick(o, "Olhar", {600, -300});
              },
              frame) {
        sel = f.scene().createObject("Selecao");
        // A yaw of 90 degrees points the selection's forward along world +x, which tells its own
        // heading from the world's.
        sel->transform().setPositionAndRotation({3, 1, 7}, Quat::euler(0, 90, 0));
        f.move->objetoSelecionado = sel;
        f.camOf->setEnabled(true);
    }
    // Holds the joystick fully in a direction (screen y up).
    void hold(engine::Joystick& j, engine::Vec2 dir, int finger = 0) {
        const engine::Vec2 c = engine::EventSystem::centerOf(j);
        f.events().pointerDown(finger, c);
        // 400 units is well past the edge of a 200 unit panel, so the stick is at full deflection.
        // The finger stays down until released.
        f.events().pointerMove(finger, c + dir * 400);
    }
};

TEST(CamOficina, PitchStopsAtEightyAndMinusTwenty) {
    Camera c;
    c.hold(*c.f.camOf->lookJoystick, {0, -1});
    c.f.w.runFor(2);
    EXPECT_FLOAT_EQ(c.f.camOf->pitch, 80) << "held down, the camera rises";
    // Both holds use finger 0, so the first must end before the second begins.
    c.f.events().release(0);
    c.hold(*c.f.camOf->lookJoystick, {0, 1});
    c.f.w.runFor(2);
    EXPECT_FLOAT_EQ(c.f.camOf->pitch, -20);
}

TEST(CamOficina, WithoutSelectionNeitherMovesNorTurns) {
    Camera c;
    c.f.move->objetoSelecionado = nullptr;
    c.f.camera->transform().setPositionAndRotation({1, 2, 3}, Quat::euler(5, 6, 0));
    c.hold(*c.f.camOf->lookJoystick, {1, 0});
    c.f.w.runFor(0.5);
    expectNear(c.f.camera->transform().position(), {1, 2, 3}, 0);
    EXPECT_EQ(c.f.camOf->yaw, 0);
    EXPECT_FALSE(c.f.camOf->objetoSelecionado);
}

TEST(CamOficina, AtYawAndPitchZeroTheCameraReachesTheOffsetInOneFifthOfASecondFrame) {
    Camera c(0.2f);
    c.f.camOf->pitch = 0;
    c.f.camOf->yaw = 0;
    c.f.w.runFrames(1);
    // The selection at (3, 1, 7) plus an offset of (0, 2, -5) gives (3, 3, 2). The selection's own
    // 90 degree yaw does not turn the offset.
    expectNear(c.f.camera->transform().position(), {3, 3, 2}, 1e-5f);
    expectNear(c.f.camera->transform().forward(), Vec3(0, -2, 5).normalized(), 1e-4f);
    EXPECT_EQ(c.f.camOf->objetoSelecionado.get(), c.sel);
}

TEST(CamOficina, FirstOrbitStartsAtYawZeroAndPitchFifteen) {
    Camera c;
    EXPECT_EQ(c.f.camOf->yaw, 0);
    EXPECT_EQ(c.f.camOf->pitch, 15);
}

TEST(CamOficina, MoveJoystickSlidesAlongTheSelectionsOwnHeading) {
    Camera c;
    c.hold(*c.f.camOf->moveJoystick, {0, 1});
    c.f.w.runFor(0.5);
    // 2.5 units in half a second is 5 per second, all of it along +x.
    expectNear(c.sel->transform().position(), {3 + 2.5f, 1, 7}, 1e-4f);
}

TEST(CamOficina, DefinirObjetoAlvoReadsPitchAsASignedAngle) {
    Camera c;
    c.f.camera->transform().setRotation(Quat::euler(-10, 30, 0));
    c.f.camOf->DefinirObjetoAlvo(c.sel);
    // Read as 0 to 360 this pitch would be 350, far outside the range of -20 to 80.
    EXPECT_NEAR(c.f.camOf->pitch, -10, 1e-3f);
    EXPECT_NEAR(c.f.camOf->yaw, 30, 1e-3f);
    EXPECT_EQ(c.f.camOf->objetoSelecionado.get(), c.sel);
}

}  // namespace
