/*
 * Checks a driver character in a small simulated world: how a separate pivot copies the driver's
 * seat point as frames run, how the driver turns towards its walking direction, and which camera,
 * canvas and pivot inicializarPlayer picks. Each test builds its own TestWorld and spawns through
 * driverAt, then either steps frames or calls inicializarPlayer directly. What that call should
 * use, such as hudPlayer, mainCamera or online, has to be assigned before it, since the results
 * are read straight afterwards without a frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/driver/DriverController.h"
#include "tests/common/CharacterFixture.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using namespace character_test;
using game::DriverController;
using testing_support::TestWorld;

namespace {

// Plain pointers into the scene, usable only while the character exists; controller is
// c.controller under its concrete type.
struct Driver {
    Character c;
    DriverController* controller;
    GameObject* seatPoint;  // pivotPlayerSentado, a point on the character
};

// The static_cast relies on spawnCharacter having been asked for a DriverController. The pivot is
// left unset, so each test decides whether one is assigned, found by name or absent.
Driver driverAt(Scene& s, Vec3 at, const std::string& name = "Motorista") {
    Driver d{spawnCharacter<DriverController>(s, at, name), nullptr, nullptr};
    d.controller = static_cast<DriverController*>(d.c.controller);
    d.seatPoint = s.createObject("Assento", d.c.object);
    d.seatPoint->transform().setLocalPosition({0, 0.9f, 0.1f});
    d.controller->pivotPlayerSentado = d.seatPoint;
    return d;
}

// Only creates the child under the name that inicializarPlayer searches for; it does not assign it
// to the controller.
GameObject* pivotInside(Scene& s, GameObject& driver, Vec3 local) {
    GameObject* p = s.createObject(DriverController::kPivotName, &driver);
    p->transform().setLocalPosition(local);
    return p;
}

}  // namespace

TEST(DriverController, ThePivotFollowsTheSeatPointAfterTheMoveAndStopsWhileDisabled) {
    TestWorld w;
    buildLevel(w.scene());
    Driver d = driverAt(w.scene(), {Lanes::ledge + 20, 0, -20});
    GameObject* pivot = w.scene().createObject(DriverController::kPivotName);
    d.controller->pivotPlayerArmature = pivot;
    hold(w.engine(), {Key::W});
    for (int i = 0; i < 30; ++i) {
        w.runFrames(1);
        // Same frame as the move: the pivot is where the point is now, not where it was.
        ASSERT_EQ(pivot->transform().position(), d.seatPoint->transform().position()) << i;
    }
    // The seat point sits 0.1 ahead of the driver, so the pivot's start is -20 + 0.1 = -19.9;
    // anything greater shows the driver really walked and the equality above was not checked at
    // rest.
    EXPECT_GT(pivot->transform().position().z, -19.9f);
    d.controller->setEnabled(false);
    const Vec3 held = pivot->transform().position();
    // The pivot is not a child of the driver, so this move can reach it only through the
    // controller's copying.
    d.c.object->transform().translate({0, 0, 3});
    w.runFor(0.5);
    EXPECT_EQ(pivot->transform().position(), held);
}

TEST(DriverController, WhileTheColliderIsOffTheDriverRidesThePivotAndThePivotKeepsCopying) {
    TestWorld w;
    buildLevel(w.scene());
    Driver d = driverAt(w.scene(), {Lanes::ledge + 20, 0, -20});
    GameObject* pivot = w.scene().createObject(DriverController::kPivotName);
    d.controller->pivotPlayerArmature = pivot;
    // The pivot must already be on the seat point before the parenting below. From then on the
    // pivot carries the driver, and the driver carries the point the pivot copies, so a gap of 1
    // cm would be added again with each copy and the pair would drift away.
    w.runFor(0.2);
    // The door phase of entering: collider off, the driver parented under the pivot.
    d.controller->capsule()->setEnabled(false);
    d.c.object->setParent(pivot, true);
    const Vec3 at = d.c.object->transform().position();
    w.runFor(1);
    EXPECT_LT((d.c.object->transform().position() - at).length(), 1e-4f);
    EXPECT_LT((pivot->transform().position() - d.seatPoint->transform().position()).length(), 1e-4f);
}

TEST(DriverController, WithRotateOnMoveOffTheHeadingIsKeptAndSwitchedOnItTurnsSmoothly) {
    TestWorld w;
    buildLevel(w.scene());
    Driver d = driverAt(w.scene(), {Lanes::ledge + 20, 0, -20});
    d.controller->RotacaoEmMovimento(false);
    hold(w.engine(), {Key::D});  // walk along +X while facing +Z
    w.runFor(1);
    EXPECT_NEAR(d.c.object->transform().eulerAngles().y, 0, 1e-3f);
    // More than 1 m from the start, so the kept heading is that of a driver who moved sideways.
    EXPECT_GT(d.c.object->transform().position().x, Lanes::ledge + 21);
    d.controller->RotacaoEmMovimento(true);
    float yaw = 0, largestStep = 0;
    for (int i = 0; i < 64; ++i) {
        w.runFrames(1);
        const float now = d.c.object->transform().eulerAngles().y;
        // deltaAngle takes the short way round, so a step across the 360/0 wrap counts as a few
        // degrees and not as nearly a full turn.
        largestStep = std::max(largestStep, std::fabs(math::deltaAngle(yaw, now)));
        yaw = now;
    }
    EXPECT_NEAR(yaw, 90, 0.5f);
    // No jump: a 90-degree turn spread over many frames.
    EXPECT_LT(largestStep, 15);
}

TEST(DriverController, InicializarPlayerSetsTheCameraUpOrGoesOffline) {
    struct Row {
        const char* name;
        bool online;
        bool cameraGiven;
        Canvas::RenderMode mode;
    };
    // The three offline rows separate the two choices: which camera is taken, and whether the
    // canvas mode lets it receive that camera. The online row gives a camera too, to show that it
    // is left untouched.
    for (const Row& row : {Row{"camera given, camera canvas", false, true, Canvas::RenderMode::ScreenSpaceCamera},
                           Row{"no camera, tagged one taken", false, false, Canvas::RenderMode::ScreenSpaceCamera},
                           Row{"overlay canvas left alone", false, true, Canvas::RenderMode::ScreenSpaceOverlay},
                           Row{"online", true, true, Canvas::RenderMode::ScreenSpaceCamera}}) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        Scene& s = w.scene();
        GameObject* tagged = s.createObject("Main Camera");
        tagged->setTag("MainCamera");
        tagged->addComponent<Camera>()->setEnabled(false);
        // Both cameras start with component and object switched off, so the checks below pass only
        // if inicializarPlayer turns on both. It also means the tagged camera has to be found
        // while its object is inactive.
        tagged->setActive(false);
        GameObject* driving = s.createObject("CameraCaminhao");
        auto* drivingCamera = driving->addComponent<Camera>();
        drivingCamera->setEnabled(false);
        driving->setActive(false);
        auto* hud = s.createObject("UI_Canvas_AmbuloInputs_Joysticks")->addComponent<Canvas>();
        hud->renderMode = row.mode;
        Driver d = driverAt(s, {});
        d.controller->hudPlayer = hud;
        d.controller->online = row.online;
        if (row.cameraGiven) d.controller->mainCamera = driving;
        d.controller->inicializarPlayer();

        EXPECT_EQ(hud->renderMode, row.mode);
        if (row.online) {
            EXPECT_FALSE(d.controller->enabled());
            EXPECT_FALSE(d.controller->input);
            EXPECT_FALSE(hud->worldCamera);
            EXPECT_FALSE(driving->activeSelf());
            // For an online driver the controller is disabled and neither input nor camera is set
            // up, so the remaining checks do not apply.
            continue;
        }
        EXPECT_TRUE(d.controller->enabled());
        EXPECT_TRUE(d.controller->input);
        GameObject* expected = row.cameraGiven ? driving : tagged;
        EXPECT_EQ(d.controller->mainCamera.get(), expected);
        EXPECT_TRUE(expected->activeSelf());
        // Shown as well, though the driving camera left it switched off.
        EXPECT_TRUE(expected->getComponent<Camera>()->enabled());
        EXPECT_EQ(tagged->activeSelf(), !row.cameraGiven);
        // Only a canvas in camera space is given the chosen camera; an overlay canvas keeps a null
        // worldCamera.
        Camera* wanted = row.mode == Canvas::RenderMode::ScreenSpaceCamera ? expected->getComponent<Camera>() : nullptr;
        EXPECT_EQ(hud->worldCamera.get(), wanted);
        (void)drivingCamera;
    }
}

TEST(DriverController, InicializarPlayerTakesThePivotFromItsOwnCopyThenTheSceneAndElseKeepsItsOwn) {
    enum Where { Own, Scene_, Nowhere };
    for (Where where : {Own, Scene_, Nowhere}) {
        SCOPED_TRACE(int(where));
        TestWorld w;
        Scene& s = w.scene();
        // Present in the Own case as well, so there the driver's own pivot has to win over another
        // object of the same name.
        GameObject* elsewhere = where != Nowhere ? s.createObject(DriverController::kPivotName) : nullptr;
        Driver d = driverAt(s, {3, 0, 4});
        // The turn makes local and world offsets differ: (0, 1, 0.5) inside a driver at (3, 0, 4)
        // facing +X lies at (3.5, 1, 4). Detaching without keeping the world position would leave
        // it at (0, 1, 0.5).
        d.c.object->transform().setRotation(Quat::euler(0, 90, 0));
        GameObject* own = where == Own ? pivotInside(s, *d.c.object, {0, 1, 0.5f}) : nullptr;
        GameObject* before = s.createObject("Anterior");
        // Assigned beforehand so that the Nowhere case can tell "kept" from "cleared", and the
        // other two show that a found pivot replaces it.
        d.controller->pivotPlayerArmature = before;
        const Vec3 ownWorld = own ? own->transform().position() : Vec3{};
        d.controller->inicializarPlayer();
        GameObject* got = d.controller->pivotPlayerArmature.get();
        if (where == Own) {
            ASSERT_EQ(got, own);
            // Moved out of the driver to the scene root, where it was in the world.
            EXPECT_EQ(own->parent(), nullptr);
            EXPECT_LT((own->transform().position() - ownWorld).length(), 1e-5f);
        } else if (where == Scene_) {
            EXPECT_EQ(got, elsewhere);
        } else {
            EXPECT_EQ(got, before);
        }
    }
}

TEST(DriverController, TwoDriversEachTakeTheirOwnPivotAndItGoesWithTheDriver) {
    TestWorld w;
    Scene& s = w.scene();
    Driver a = driverAt(s, {0, 0, 0}, "MotoristaA");
    Driver b = driverAt(s, {5, 0, 0}, "MotoristaB");
    GameObject* pa = pivotInside(s, *a.c.object, {0, 1, 0});
    GameObject* pb = pivotInside(s, *b.c.object, {0, 1, 0});
    a.controller->inicializarPlayer();
    b.controller->inicializarPlayer();
    EXPECT_EQ(a.controller->pivotPlayerArmature.get(), pa);
    EXPECT_EQ(b.controller->pivotPlayerArmature.get(), pb);
    // A third driver without a pivot of its own takes neither of theirs.
    Driver c = driverAt(s, {9, 0, 0}, "MotoristaC");
    // By now both pivots stand at the scene root under the searched name, so a search by name
    // alone would hand one of them to this driver.
    c.controller->inicializarPlayer();
    EXPECT_FALSE(c.controller->pivotPlayerArmature);
    // The pivot is no longer the driver's child, so destroying the driver does not remove it
    // through the hierarchy; the Ref turns false only if the pivot is destroyed along with its
    // driver.
    Ref<GameObject> pivotA(pa);
    s.destroy(a.c.object);
    w.runFrames(2);
    EXPECT_FALSE(pivotA);
    EXPECT_TRUE(b.controller->pivotPlayerArmature);
}
