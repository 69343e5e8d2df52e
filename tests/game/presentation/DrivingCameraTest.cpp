/*
 * Drives the in-game camera through touches, HUD buttons, the distance slider and direct calls,
 * then checks its angles, distance, mode and pose. Each test builds a Drive, whose constructor
 * loads the scene, points the camera at the truck's pivot and waits until drags count. Touches act
 * through the frames run between down, move and up, while button presses and slider changes act at
 * once. Expected angles are pixels times 20 times the frame time, and a pinch changes the distance
 * by 0.1 for each pixel of spread.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/presentation/ActiveCameraTruck.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/camera.h"
#include "game/presentation/scene_presentation.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::CameraMode;

namespace {

// The scene's own driving HUD and camera, switched on, following a truck pivot 1.6 m above a root at (5, 0, 5);
// 1280 x 720 screen, 64 frames a second.
struct Drive {
    testing_support::TestWorld w;
    game::PresentationScene p;
    GameObject* truck = nullptr;
    GameObject* pivot = nullptr;
    Drive() {
        w.load([&](engine::Scene& scene) {
            p = game::buildPresentationScene(scene);
            truck = scene.createObject("Caminhao");
            truck->transform().setPosition({5, 0, 5});
            pivot = scene.createObject("pivot", truck);
            pivot->transform().setLocalPosition({0, 1.6f, 0});
        });
        // Past the loading screen, which covers everything while it shows.
        p.loading->setActive(false);
        p.hudGame->hudGeral->setActive(true);
        cam().target = pivot;
        cam().setEnabled(true);
        // Past the half second after the last mode change, which the game's start counts as.
        w.runFor(0.5);
    }
    game::camera& cam() { return *p.cam; }
    engine::Input& in() { return w.engine().input(); }
    // Halfway across the 1280 px screen. The drag tests need this point clear of HUD widgets,
    // since a touch that begins over one does not rotate the camera.
    Vec2 free() const { return {640, 300}; }
    Vec2 over(engine::Component& widget) { return engine::EventSystem::centerOf(widget); }
    float dt() { return w.engine().time().deltaTime; }
    // A drag of one finger: down, each point in its own frame, up.
    void drag(Vec2 from, std::vector<Vec2> to, int finger = 0) {
        // The input and the event system are told of the same finger at each step, so code that
        // polls touches and widgets that wait for pointer events see one consistent drag.
        in().touchDown(finger, from);
        w.scene().system<engine::EventSystem>().pointerDown(finger, from);
        w.runFrames(1);
        for (Vec2 at : to) {
            in().touchMove(finger, at);
            w.scene().system<engine::EventSystem>().pointerMove(finger, at);
            w.runFrames(1);
        }
        // With no points given the finger lifts where it went down, because back() must not be
        // called on an empty vector.
        in().touchUp(finger, to.empty() ? from : to.back());
        w.scene().system<engine::EventSystem>().pointerUp(finger, to.empty() ? from : to.back());
        w.runFrames(1);
    }
    // Two fingers put down a frame, then moved to the given points in the next.
    void pinch(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1) {
        // These fingers go to the input alone, so no widget gets pointer events from them. The
        // frame before the move gives the camera a first spread, and the tests expect a distance
        // worked out from the change between the two spreads.
        in().touchDown(0, a0);
        in().touchDown(1, b0);
        w.runFrames(1);
        in().touchMove(0, a1);
        in().touchMove(1, b1);
        w.runFrames(1);
        in().touchUp(0, a1);
        in().touchUp(1, b1);
        w.runFrames(1);
    }
};

}  // namespace

TEST(DrivingCamera, ATouchThatBeginsOverAHudButtonNeverRotatesEvenOffIt) {
    Drive d;
    const float yaw = d.cam().rotationX;
    const Vec2 start = d.over(*d.p.hudGame->btnCam);
    d.drag(start, {start - Vec2{100, 0}, start - Vec2{300, 80}, d.free()});
    EXPECT_EQ(d.cam().rotationX, yaw);
    EXPECT_FALSE(d.cam().validRotationTouch);
    // The same drag over free screen turns it.
    d.drag(d.free(), {d.free() + Vec2{100, 0}});
    EXPECT_NE(d.cam().rotationX, yaw);
}

TEST(DrivingCamera, TenPixelsDoNothingAndTheFirstStepTakesTheWholeMovement) {
    Drive d;
    const float yaw = d.cam().rotationX;
    const Vec2 s = d.free();
    d.in().touchDown(0, s);
    d.w.runFrames(1);
    d.in().touchMove(0, s + Vec2{6, 8});  // exactly 10 px
    d.w.runFrames(1);
    EXPECT_EQ(d.cam().rotationX, yaw);
    EXPECT_FALSE(d.cam().isRotating);
    d.in().touchMove(0, s + Vec2{30, 8});
    d.w.runFrames(1);
    EXPECT_TRUE(d.cam().isRotating);
    // The step that passes the threshold counts all 30 px from the touch's start, not just the 24
    // px since the last point: 30 × 20 / 64 = 9.375 degrees.
    EXPECT_NEAR(d.cam().rotationX, yaw + 30 * 20 * d.dt(), 1e-4f);
    d.in().touchMove(0, s + Vec2{40, 8});
    d.w.runFrames(1);
    // Once rotating, just the new 10 px are added, for 40 × 20 / 64 = 12.5 degrees in total.
    // Counting from the start again would give more.
    EXPECT_NEAR(d.cam().rotationX, yaw + 40 * 20 * d.dt(), 1e-4f);
    EXPECT_GE(d.cam().rotationY, d.cam().minRotationY);
    EXPECT_LE(d.cam().rotationY, d.cam().maxRotationY);
}

TEST(DrivingCamera, DragsInTheHalfSecondAfterAModeSwitchAreIgnored) {
    Drive d;
    GameObject* hood = d.w.scene().createObject("pivothoodcamera", d.truck);
    d.cam().HoodCameraPV = hood;
    // Two changes lead from Normal through Fixed to Hood, and the second one starts the half
    // second in which drags are ignored.
    d.cam().changeCamera();
    d.cam().changeCamera();
    ASSERT_EQ(d.cam().cameraMode, CameraMode::Hood);
    // This drag takes four frames, one for the touch, two for the moves and one for the release.
    // That is 4 / 64 = 0.0625 s, well inside the half second.
    d.drag(d.free(), {d.free() + Vec2{60, 0}, d.free() + Vec2{90, 0}});
    EXPECT_EQ(d.cam()._currentHoodRotationX, 0);
    d.w.runFor(0.5);
    d.drag(d.free(), {d.free() + Vec2{60, 0}});
    // Hood keeps its own yaw. It holds the second drag alone, 60 × 20 / 64 = 18.75 degrees, so
    // nothing of the ignored drag was saved up.
    EXPECT_NEAR(d.cam()._currentHoodRotationX, 60 * 20 * d.dt(), 1e-4f);
}

TEST(DrivingCamera, TwoFingersNeverRotateAndAPinchWithAFingerOutsideChangesNothing) {
    Drive d;
    d.p.hudGame->sliderDDistanceCam->setValue(5);  // inside the pinch's range, which any pinch clamps to
    const float yaw = d.cam().rotationX, distance = d.cam().currentDistance;
    d.in().touchDown(0, {400, 300});
    d.in().touchDown(1, {800, 300});
    d.w.runFrames(1);
    d.in().touchMove(0, {300, 360});
    d.in().touchMove(1, {700, 360});  // the same spread, both moved
    d.w.runFrames(2);
    d.in().touchUp(0, {300, 360});
    d.in().touchUp(1, {700, 360});
    d.w.runFrames(1);
    EXPECT_EQ(d.cam().rotationX, yaw);
    EXPECT_FLOAT_EQ(d.cam().currentDistance, distance);
    // The spread shrinks from 840 to 620 px, which would add 22 to the distance before clamping.
    // Finger 0 has a negative x, off the screen, so the pinch must not count.
    d.pinch({-40, 300}, {800, 300}, {-20, 300}, {600, 300});
    EXPECT_EQ(d.cam().rotationX, yaw);
    EXPECT_FLOAT_EQ(d.cam().currentDistance, distance);
}

TEST(DrivingCamera, PinchingTogetherBacksOffAndSpreadingClosesIn) {
    Drive d;
    d.p.hudGame->sliderDDistanceCam->setValue(5);  // inside the pinch's range
    d.pinch({400, 300}, {800, 300}, {410, 300}, {790, 300});  // 400 to 380 px
    // The spread loses 20 px, so the camera backs off by 2, from 5 to 7.
    EXPECT_NEAR(d.cam().currentDistance, 5 + 20 * 0.1f, 1e-5f);
    d.pinch({400, 300}, {800, 300}, {300, 300}, {900, 300});  // 400 to 600 px, past the near bound
    // Spreading by 200 px asks for 7 - 20 = -13, which is held at the near bound of 2.
    EXPECT_EQ(d.cam().currentDistance, 2);
}

TEST(DrivingCamera, TheSliderSetsFifteenAndTheNextPinchClampsToTen) {
    Drive d;
    // The slider may go beyond the pinch's range of 2 to 10, and it writes both distance fields at
    // once.
    d.p.hudGame->sliderDDistanceCam->setValue(15);
    EXPECT_EQ(d.cam().currentDistance, 15);
    EXPECT_EQ(d.cam().distance, 15);
    // Both fingers shift 20 px to the right and the spread stays at 400 px. The pinch adds
    // nothing, yet its clamp still runs and pulls 15 down to 10.
    d.pinch({400, 300}, {800, 300}, {420, 300}, {820, 300});  // moved, not spread
    EXPECT_EQ(d.cam().currentDistance, 10);
}

TEST(DrivingCamera, APinchInHoodDoesNothing) {
    Drive d;
    d.cam().HoodCameraPV = d.w.scene().createObject("pivothoodcamera", d.truck);
    d.cam().changeCamera();
    d.cam().changeCamera();
    const float distance = d.cam().currentDistance;
    // Halving the spread from 400 to 200 px would add 20 before clamping in Normal mode, so an
    // unchanged distance shows that Hood skips the pinch altogether.
    d.pinch({400, 300}, {800, 300}, {500, 300}, {700, 300});
    EXPECT_EQ(d.cam().currentDistance, distance);
    EXPECT_FALSE(d.cam().isZooming);
}

TEST(DrivingCamera, TheModeButtonCyclesNormalFixedHoodWithTheirFieldsOfView) {
    Drive d;
    engine::Camera& view = *d.cam().cam;
    GameObject* driver = d.w.scene().createObject("Motorista");
    auto* body = driver->addComponent<engine::MeshRenderer>();
    d.cam().modeloVisual = driver;
    GameObject* hood = d.w.scene().createObject("pivothoodcamera", d.truck);
    hood->transform().setLocalPosition({0, 2.2f, 1.5f});
    d.cam().HoodCameraPV = hood;
    // Taken before the first press, because Fixed stays where the camera stood at the moment of
    // the switch. fixedCamPos is compared with it below.
    const Vec3 normalPos = d.cam().transform().position();
    auto button = [&] { d.p.hudGame->btnCam->onClick.invoke(); };

    button();
    EXPECT_EQ(d.cam().cameraMode, CameraMode::Fixed);
    EXPECT_EQ(view.fieldOfView, 45);
    // A new truck while Fixed: watched from the old spot.
    GameObject* other = d.w.scene().createObject("Outro");
    other->transform().setPosition({-20, 1, 0});
    d.cam().target = other;
    d.w.runFrames(3);
    const Vec3 spot = d.cam().fixedCamPos;
    EXPECT_NEAR((spot - normalPos).length(), 0, 1e-4f);
    EXPECT_NEAR((d.cam().transform().position() - spot).length(), 0, 1e-4f);
    // The dot product of two unit vectors is 1 when they point the same way, so the camera turns
    // to face the new target while its position stays put.
    EXPECT_NEAR(engine::dot(d.cam().transform().forward(), (other->transform().position() - spot).normalized()), 1,
                1e-4f);
    // The old target returns before Hood, so the remaining steps run on the truck that carries the
    // hood pivot.
    d.cam().target = d.pivot;
    d.w.runFrames(2);

    button();
    EXPECT_EQ(d.cam().cameraMode, CameraMode::Hood);
    EXPECT_EQ(view.fieldOfView, 75);
    // Hood turns off the renderer of the object in modeloVisual, and the press back to Normal has
    // to turn it on again.
    EXPECT_FALSE(body->enabled());
    // Mode, field of view and renderer are checked right after the press, but the pose on the hood
    // pivot only after a frame.
    d.w.runFrames(1);
    EXPECT_NEAR((d.cam().transform().position() - hood->transform().position()).length(), 0, 1e-4f);

    button();
    EXPECT_EQ(d.cam().cameraMode, CameraMode::Normal);
    EXPECT_EQ(view.fieldOfView, 35);
    EXPECT_TRUE(body->enabled());
    // No frame runs after this press, so the switch itself must put the camera back at savedPos.
    EXPECT_NEAR((d.cam().transform().position() - d.cam().savedPos).length(), 0, 1e-4f);
}

TEST(DrivingCamera, HoodWithoutAPivotKeepsThePoseAndTheFieldOfView) {
    Drive d;
    d.cam().changeCamera();
    d.w.runFrames(2);
    const Vec3 at = d.cam().transform().position();
    d.cam().changeCamera();
    EXPECT_EQ(d.cam().cameraMode, CameraMode::Hood);
    d.w.runFrames(3);
    // The mode says Hood, but without a hood pivot the 75 degree view is not applied and the 45 of
    // Fixed remains.
    EXPECT_EQ(d.cam().cam->fieldOfView, 45);
    EXPECT_NEAR((d.cam().transform().position() - at).length(), 0, 1e-5f);
    d.cam().movePivot({0, 1, 0});  // no pivot to move
    // Hood without a pivot is still a step of the cycle, so the next change goes on to Normal
    // instead of getting stuck.
    d.cam().changeCamera();
    EXPECT_EQ(d.cam().cameraMode, CameraMode::Normal);
}

TEST(DrivingCamera, ATrailerBehindTheTargetPushesTheViewBackAndItComesBack) {
    Drive d;
    auto& cam = d.cam();
    EXPECT_FLOAT_EQ(cam.currentDynamicDistance, cam.currentDistance);
    // With yaw and pitch at zero the camera sits straight along -z from the pivot, so the box
    // placed there lies in its line of view.
    cam.rotationX = 0;
    cam.rotationY = 0;
    // Level and straight behind the pivot (the truck faces +z): a box on the trailer layer 3 m back.
    GameObject* trailer = d.w.scene().createObject("Reboque");
    trailer->setLayer(10);
    trailer->transform().setPosition(d.pivot->transform().position() + Vec3{0, 0, -3});
    trailer->addComponent<engine::BoxCollider>()->setSize({3, 3, 1});
    d.w.runFrames(2);
    // Measured after the push has begun, so the next check depends on its speed and not on the
    // frame in which the box was first found.
    const float start = cam.currentDynamicDistance;
    EXPECT_GT(start, cam.currentDistance);
    d.w.runFrames(16);
    // The push grows by 10 m a second: 16 frames add 10 × 16 / 64 = 2.5 m, still short of the 5 m
    // limit.
    EXPECT_NEAR(cam.currentDynamicDistance, start + 10 * 16 * d.dt(), 1e-3f);
    d.w.runFor(1);
    // Another second is more than the push needs to reach its limit, which is the chosen distance
    // plus 5. The camera's real distance from the pivot has to agree with the field.
    EXPECT_FLOAT_EQ(cam.currentDynamicDistance, cam.currentDistance + 5);
    EXPECT_NEAR((cam.transform().position() - d.pivot->transform().position()).length(), cam.currentDistance + 5,
                1e-3f);
    d.w.scene().destroy(trailer);
    d.w.runFor(3);
    EXPECT_NEAR(cam.currentDynamicDistance, cam.currentDistance, 1e-3f);
    // Another layer is not looked for.
    GameObject* car = d.w.scene().createObject("Carro");
    car->transform().setPosition(d.pivot->transform().position() + Vec3{0, 0, -3});
    car->addComponent<engine::BoxCollider>()->setSize({3, 3, 1});
    d.w.runFor(1);
    EXPECT_NEAR(cam.currentDynamicDistance, cam.currentDistance, 1e-3f);
}

TEST(DrivingCamera, ANewTargetIsSnappedToOnce) {
    Drive d;
    GameObject* other = d.w.scene().createObject("Outro");
    other->transform().setPosition({40, 1, 40});
    d.cam().target = other;
    d.w.runFrames(1);
    EXPECT_EQ(d.cam().lastTarget.get(), other);
    // For the first frame just the distance from the new target is checked. The exact orbit
    // position is expected from the frame after.
    EXPECT_NEAR((d.cam().transform().position() - other->transform().position()).length(), d.cam().currentDistance,
                1e-3f);
    d.w.runFrames(1);
    // Orbiting again: behind the target at the pitch and yaw of the orbit.
    const Vec3 expected = other->transform().position() +
                          engine::Quat::euler(d.cam().rotationY, d.cam().rotationX, 0) * Vec3{0, 0, -d.cam().currentDistance};
    EXPECT_NEAR((d.cam().transform().position() - expected).length(), 0, 1e-3f);
}

TEST(DrivingCamera, PivotMovesStayInTheirBounds) {
    // One call moves the pivot 0.1 along the direction and then clamps it: x and z to -3..3, y to
    // -2..5. From 1.6 the height becomes 1.7, while 4.95 + 0.1 = 5.05 is held at 5. The last row
    // starts on its bound and must stay there.
    struct Case {
        Vec3 start, direction, expected;
    } cases[] = {
        {{0, 1.6f, 0}, {0, 1, 0}, {0, 1.7f, 0}},  {{0, 4.95f, 0}, {0, 1, 0}, {0, 5, 0}},
        {{0, -1.95f, 0}, {0, -1, 0}, {0, -2, 0}}, {{2.95f, 0, 0}, {1, 0, 0}, {3, 0, 0}},
        {{-2.95f, 0, 0}, {-1, 0, 0}, {-3, 0, 0}}, {{0, 0, 2.95f}, {0, 0, 1}, {0, 0, 3}},
        {{0, 0, -3}, {0, 0, -1}, {0, 0, -3}},
    };
    for (const Case& c : cases) {
        Drive d;
        d.pivot->transform().setLocalPosition(c.start);
        d.cam().movePivot(c.direction);
        EXPECT_NEAR((d.pivot->transform().localPosition() - c.expected).length(), 0, 1e-5f)
            << c.start.x << "," << c.start.y << "," << c.start.z;
    }
}

TEST(DrivingCamera, SwitchedOffItsButtonsAndSliderStillAct) {
    Drive d;
    // Switching the component off stops its work in each frame, but not the listeners on the
    // buttons and the slider, which change its fields directly.
    d.cam().setEnabled(false);
    const Vec3 at = d.cam().transform().position();
    d.p.hudGame->btnCam->onClick.invoke();
    EXPECT_EQ(d.cam().cameraMode, CameraMode::Fixed);
    d.p.hudGame->sliderDDistanceCam->setValue(7);
    EXPECT_EQ(d.cam().currentDistance, 7);
    // The first pivot button raises the pivot by one step of 0.1, from 1.6 to 1.7.
    d.p.pivotButtons[0]->onClick.invoke();
    EXPECT_NEAR(d.pivot->transform().localPosition().y, 1.7f, 1e-5f);
    d.drag(d.free(), {d.free() + Vec2{100, 0}});
    d.w.runFrames(5);
    // Mode, distance and pivot height have all changed by now and a drag has been made, yet the
    // camera must not move, as nothing applies them while it is off.
    EXPECT_NEAR((d.cam().transform().position() - at).length(), 0, 1e-5f);
}

TEST(DrivingCamera, AjustarCamSetsThePivotHeightAndIniciarPosicaoThePose) {
    Drive d;
    d.pivot->transform().setLocalPosition({0.5f, 3, -1});
    d.cam().ajustarCam();
    // Just the height returns to 1.6. The x and z the pivot was given are kept.
    EXPECT_NEAR((d.pivot->transform().localPosition() - Vec3{0.5f, 1.6f, -1}).length(), 0, 1e-6f);
    d.cam().setEnabled(false);
    // The pose is fixed and does not depend on the target. It is set at once, even with the
    // component off, as no frame runs before the checks.
    d.cam().iniciarPosicao();
    EXPECT_NEAR((d.cam().transform().position() - Vec3{-293.3f, 1088.33f, 12.275f}).length(), 0, 1e-3f);
    EXPECT_NEAR(d.cam().transform().eulerAngles().y, 143.144f, 1e-3f);
}

TEST(DrivingCamera, AScenePivotComponentGivesTheHoodPivotEveryFrame) {
    Drive d;
    GameObject* hood = d.w.scene().createObject("Capo", d.truck);
    // The component sits on the object the camera follows, and one frame is enough for its hood
    // pivot to reach HoodCameraPV.
    d.pivot->addComponent<game::ActiveCameraTruck>()->pivotHoodCamera = hood;
    d.w.runFrames(1);
    EXPECT_EQ(d.cam().HoodCameraPV.get(), hood);
}
