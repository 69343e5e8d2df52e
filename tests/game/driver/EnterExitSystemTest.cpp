/*
 * Plays the sequences that put a driver into a truck and take it out again, started by buttons,
 * the E key or the gamepad in a world stepped at 1/64 s. makeRig, makeTruck and makeDriver build
 * the HUD, cameras, truck and character, and Scenario joins them with the driver standing in the
 * entry trigger. Arriving there stores the entry point and truck in EnterExitSystem, whose timed
 * steps then move the driver, swing the door and swap controls and cameras. The resting states at
 * both ends are judged by onFootEnd and drivingEnd, so a test has to run enough frames before
 * asking them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Button.h"
#include "game/driver/DriverAnimator.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/driver/PlayerComponents.h"
#include "game/driver/TriggerEnterCar.h"
#include "game/freight/GPS.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/camera.h"
#include "tests/common/CharacterFixture.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using namespace character_test;
using namespace game;
using testing_support::TestWorld;

namespace {

const Vec3 kOpen{0, -70, 0}, kClosed{0, 0, 0};
// A power of two is exact in binary, so summed frame times carry no rounding error and waits can
// be checked to the frame.
constexpr float kDt = 1.0f / 64.0f;

// door and seat stay null when makeTruck is told to leave them out. The other parts hang under
// root, so destroying root takes the whole truck away.
struct Truck {
    GameObject* root = nullptr;
    GameObject* point = nullptr;  // entry point, trigger
    GameObject* door = nullptr;
    GameObject* seat = nullptr;
    TriggerEnterCar* trigger = nullptr;
};

// The scene-wide objects that both sequences switch. One rig can serve several drivers.
struct Rig {
    HUDGame* hud = nullptr;
    GPS* gps = nullptr;
    camera* driveCam = nullptr;
    CameraBrain* brain = nullptr;
    Button* enter = nullptr;
    Button* exit = nullptr;
    GameObject* playerControls = nullptr;
    GameObject* vehicleControls = nullptr;
};

struct Driver {
    Character c;
    DriverController* controller = nullptr;
    EnterExitSystem* system = nullptr;
    PlayerComponents* parts = nullptr;
    Animator* anim = nullptr;
    GameObject* pivot = nullptr;
};

// Starts hidden, so a visible button in a test means that something showed it.
Button* button(Scene& s, const char* name) {
    GameObject* g = s.createObject(name);
    g->setActive(false);
    return g->addComponent<Button>();
}

// Leaves the scene in its on-foot state: walking controls and the brain on, driving controls and
// driving camera off. The GPS target is not set here.
Rig makeRig(Scene& s) {
    Rig r;
    r.hud = s.createObject("HUD")->addComponent<HUDGame>();
    r.gps = s.createObject("GPS")->addComponent<GPS>();
    r.driveCam = s.createObject("CameraCaminhao")->addComponent<camera>();
    r.driveCam->setEnabled(false);
    r.brain = s.createObject("Main Camera")->addComponent<CameraBrain>();
    r.enter = button(s, "btnEntrarCaminhao");
    r.exit = button(s, "ExitCarButton");
    r.playerControls = s.createObject("UI_Canvas_AmbuloInputs_Joysticks");
    r.vehicleControls = s.createObject("VehicleControls");
    r.vehicleControls->setActive(false);
    r.hud->EnterExitCar = r.enter;
    r.hud->exitCarButton = r.exit;
    r.hud->playerControls = r.playerControls;
    r.hud->VehicleControls = r.vehicleControls;
    return r;
}

// The truck root at the origin, its entry point on the left of the cab at 1 m height, a door hung at its hinge
// and the seat pivot inside.
Truck makeTruck(Scene& s, bool withDoor = true, bool withSeat = true, Vec3 at = {0, 0, 0}) {
    Truck t;
    t.root = s.createObject("CaminhaoTeste");
    t.root->transform().setPosition(at);
    t.point = physics_test::boxObject(s, "EnterExitPoint", at + Vec3{-3, 1, 0}, {1.5f, 1.5f, 1.5f}, true);
    t.point->setTag("EnterExitPoint");
    // The point was placed in world coordinates, so the parenting keeps its world position. With
    // the truck at (5, 0, 0) it stands at (2, 1, 0), which is (-3, 1, 0) in the truck's space. The
    // door and seat below are created as children and take local positions instead.
    t.point->setParent(t.root, true);
    if (withDoor) {
        t.door = s.createObject("PortaEsquerdaFrente", t.root);
        t.door->transform().setLocalPosition({-1.2f, 1.5f, 1});
    }
    if (withSeat) {
        t.seat = s.createObject("PivotAssento", t.root);
        t.seat->transform().setLocalPosition({-0.6f, 1.4f, 0.3f});
    }
    t.trigger = t.point->addComponent<TriggerEnterCar>();
    // A null door or seat is passed on as it is; that is how the tests ask for a truck without
    // one. The trigger's hud is not set here and must be assigned before frames run, as Scenario
    // does.
    t.trigger->porta = t.door;
    t.trigger->pivotBanco = t.seat;
    t.trigger->objPai = t.root;
    t.trigger->EnterExitCube = t.point;
    return t;
}

// The argument is empty, so the tests read flags and state names, not poses.
std::shared_ptr<AnimatorController> flagsController() { return DriverAnimator::controller({}); }

Driver makeDriver(Scene& s, Rig& rig, Vec3 at, const std::string& name = "Motorista") {
    Driver d;
    d.c = spawnCharacter<DriverController>(s, at, name);
    d.controller = static_cast<DriverController*>(d.c.controller);
    GameObject* point = s.createObject("PontoSentado", d.c.object);
    point->transform().setLocalPosition({0, 0.9f, 0});
    d.controller->pivotPlayerSentado = point;
    d.anim = d.c.object->addComponent<Animator>();
    d.anim->controller = flagsController();
    d.parts = d.c.object->addComponent<PlayerComponents>();
    d.parts->PlayerController = d.controller;
    d.parts->ColliderPlayer = d.controller->capsule();
    d.parts->Anim = d.anim;
    // Its Player is not assigned here: the system has to find the PlayerComponents added above by
    // itself, and ASecondDriverTakesItsOwnPartsNotTheFirstFound checks that it picks the one on
    // its own character.
    d.system = d.c.object->addComponent<EnterExitSystem>();
    d.system->OpenDoor = kOpen;
    d.system->DoorClosed = kClosed;
    d.system->camPlayer = rig.brain;
    // Created at the scene root and assigned directly, because these tests do not call
    // inicializarPlayer to look it up.
    d.pivot = s.createObject(DriverController::kPivotName);
    d.controller->pivotPlayerArmature = d.pivot;
    return d;
}

// One metre thick and centred half a metre down, which puts the top at y = 0, the height at which
// drivers are spawned.
void ground(Scene& s) { physics_test::boxObject(s, "Chao", {0, -0.5f, 0}, {60, 1, 60}); }

// The key is down for exactly one frame. The release runs no frame of its own, so a check after
// the call sees the state left by the press frame.
void press(TestWorld& w, Key k) {
    w.engine().input().setKey(k, true);
    w.runFrames(1);
    w.engine().input().setKey(k, false);
}

// q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
// pushing acos out of its domain and returning NaN. For kClosed against kOpen the dot product is
// cos 35° = 0.819, and twice 35 gives 70 degrees.
float angleBetween(Quat a, Quat b) {
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(1.0f, d)) * kRad2Deg;
}

// The world is declared first, so it is built before the pointers into it are filled and destroyed
// after them.
struct Scenario {
    TestWorld w{kDt};
    Rig rig;
    Truck truck;
    Driver driver;
    explicit Scenario(bool door = true, bool seat = true) {
        Scene& s = w.scene();
        ground(s);
        rig = makeRig(s);
        truck = makeTruck(s, door, seat);
        // Set before the first frame, so the arrival already finds the HUD whose buttons it shows
        // and binds.
        truck.trigger->hud = rig.hud;
        driver = makeDriver(s, rig, {-3, 0, 0});
        // These frames let physics report the overlap, so each test begins with the entry point
        // stored and the button visible.
        w.runFrames(2);
    }
    // Joins every switch that leaving must flip back, so one forgotten step fails the whole check.
    // Door, collider and parenting are not part of it and are tested separately.
    bool onFootEnd() const {
        return !driver.system->isDriving && !driver.system->isTransitioning && rig.gps->playerReal.get() == driver.c.object &&
               rig.playerControls->activeSelf() && !rig.vehicleControls->activeSelf() && !rig.driveCam->enabled() &&
               rig.brain->enabled();
    }
    // The mirror image of onFootEnd. isDriving alone is not enough, because it is already true
    // when the entering sequence starts.
    bool drivingEnd() const {
        return driver.system->isDriving && !driver.system->isTransitioning && rig.gps->playerReal.get() == truck.root &&
               !rig.playerControls->activeSelf() && rig.vehicleControls->activeSelf() && rig.driveCam->enabled() &&
               !rig.brain->enabled();
    }
};

}  // namespace

TEST(EnterExitSystem, ArrivingAtTheEntryPointStoresItShowsTheButtonAndBindsBothButtons) {
    Scenario sc;
    EXPECT_EQ(sc.driver.system->storedEnterPoint(), sc.truck.point);
    EXPECT_EQ(sc.driver.system->Vehicle.get(), sc.truck.root);
    EXPECT_TRUE(sc.rig.enter->gameObject().activeSelf());
    EXPECT_TRUE(sc.truck.trigger->isActived);
    // Exactly one, though the driver has stood in the volume for more than one frame: staying
    // inside must not bind again.
    EXPECT_EQ(sc.rig.enter->onClick.runtimeListenerCount(), 1);
    EXPECT_EQ(sc.rig.exit->onClick.runtimeListenerCount(), 1);
}

TEST(EnterExitSystem, TheKeyEntersAtTwoMetresAndNotBeyondEvenAfterWalkingOutOfTheTrigger) {
    // The limit itself still counts as near enough; one centimetre more does not.
    for (auto [distance, enters] : {std::pair{2.0f, true}, std::pair{2.01f, false}}) {
        Scenario sc;
        // The entry point moves away from the standing driver, out of the volume: the driver has walked out.
        const Vec3 feet = sc.driver.c.object->transform().position();
        // Placing the point at foot height, offset along X only, makes the straight-line distance
        // equal the tested value; its usual height of 1 m would lengthen it.
        sc.truck.point->transform().setPosition(feet + Vec3{distance, 0, 0});
        sc.w.runFrames(2);
        ASSERT_EQ((sc.driver.c.object->transform().position() - sc.truck.point->transform().position()).length(),
                  distance);
        EXPECT_FALSE(sc.rig.enter->gameObject().activeSelf()) << distance;
        // Walking out hides the button but does not forget the entry point, so the key is decided
        // by distance alone.
        EXPECT_EQ(sc.driver.system->storedEnterPoint(), sc.truck.point);
        press(sc.w, Key::E);
        EXPECT_EQ(sc.driver.system->isDriving, enters) << distance;
    }
}

TEST(EnterExitSystem, TwoClicksInOneFrameOrTwoBindingsStartOneSequence) {
    Scenario sc;
    // Adds a second binding to the one made on arrival, so two clicks make four calls, of which
    // one may start a sequence.
    sc.rig.enter->onClick.addListener([&] { sc.driver.system->OnEnterButtonPressed(); });
    sc.rig.enter->onClick.invoke();
    sc.rig.enter->onClick.invoke();
    EXPECT_TRUE(sc.driver.system->isTransitioning);
    EXPECT_EQ(sc.driver.system->runningSequences(), 1);
}

TEST(EnterExitSystem, WithADoorTheDrivingControlsAppearAfterTheFourTimesAndTheDriverSitsInTheTruck) {
    Scenario sc;
    sc.rig.enter->onClick.invoke();
    EXPECT_TRUE(sc.driver.system->isDriving);
    EXPECT_FALSE(sc.driver.parts->ColliderPlayer->enabled());
    EXPECT_TRUE(sc.driver.anim->getBool("abrirPorta"));
    // Each wait resumes in the first frame at or past its time: 0.9 s is 58 frames, the door swing 32, 0.15 s
    // 10 and the seat move 26 at 1/64 s.
    const int expected = 58 + 32 + 10 + 26;
    int frame = 0;
    // The waits round up to whole frames: 0.9 s is 57.6 frames and becomes 58, 0.15 s is 9.6 and
    // becomes 10. The total is 126 frames, just under 2 s. The cap of 400 ends the loop if the
    // controls never appear, and the comparison below then fails.
    while (!sc.rig.vehicleControls->activeSelf() && frame < 400) {
        sc.w.runFrames(1);
        ++frame;
    }
    EXPECT_EQ(frame, expected);
    EXPECT_TRUE(sc.drivingEnd());
    EXPECT_LT(angleBetween(sc.truck.door->transform().localRotation(), Quat::euler(kClosed)), 0.01f);
    EXPECT_TRUE(sc.driver.c.object->isChildOf(*sc.truck.root));
    // The collider and the controller stay off for the whole drive; they return only when the
    // driver gets out.
    EXPECT_FALSE(sc.driver.parts->ColliderPlayer->enabled());
    EXPECT_FALSE(sc.driver.controller->enabled());
    EXPECT_LT((sc.driver.pivot->transform().position() - sc.truck.seat->transform().position()).length(), 1e-4f);
}

TEST(EnterExitSystem, TheDoorSwingsOpenBeforeTheDriverSits) {
    Scenario sc;
    sc.rig.enter->onClick.invoke();
    // 0.25 s is half of the 32-frame swing, so the door is caught on its way. The loose bound of
    // 10 out of 70 degrees does not depend on how the swing is eased.
    sc.w.runFor(0.9 + 0.25);
    const float half = angleBetween(sc.truck.door->transform().localRotation(), Quat::euler(kClosed));
    EXPECT_GT(half, 10.0f);
    // About 1.45 s in: past the end of the swing at 90 frames (1.41 s) but inside the 0.15 s wait
    // after it, while the door still stands open.
    sc.w.runFor(0.3);
    EXPECT_LT(angleBetween(sc.truck.door->transform().localRotation(), Quat::euler(kOpen)), 0.01f);
}

TEST(EnterExitSystem, LeavingWithADoorReopensItAfterTheFixedWaitAndPutsTheDriverAtTheEntryPoint) {
    Scenario sc;
    sc.rig.enter->onClick.invoke();
    // Longer than the 126 frames of entering, so the sequence has ended before the exit is
    // pressed.
    sc.w.runFor(2.5);
    ASSERT_TRUE(sc.drivingEnd());
    sc.rig.exit->onClick.invoke();
    EXPECT_TRUE(sc.driver.system->isTransitioning);
    // isDriving drops at the click and not at the end; until the driver is out, isTransitioning
    // alone marks the sequence.
    EXPECT_FALSE(sc.driver.system->isDriving);
    EXPECT_TRUE(sc.driver.anim->getBool("sairCaminhao"));
    EXPECT_EQ(sc.rig.gps->playerReal.get(), sc.driver.c.object);
    // Stops two frames short of the 0.4 s wait, and the next three frames carry it past. The door
    // is then fully open at once, with no time for a swing like the 32-frame one on entering.
    sc.w.runFor(0.4 - 2 * kDt);
    EXPECT_LT(angleBetween(sc.truck.door->transform().localRotation(), Quat::euler(kClosed)), 0.01f);
    sc.w.runFor(3 * kDt);
    EXPECT_LT(angleBetween(sc.truck.door->transform().localRotation(), Quat::euler(kOpen)), 0.01f);
    sc.w.runFor(2.0);
    EXPECT_TRUE(sc.onFootEnd());
    // Driver and pivot must both be detached, or they would go on moving with the truck.
    EXPECT_EQ(sc.driver.c.object->parent(), nullptr);
    EXPECT_EQ(sc.driver.pivot->parent(), nullptr);
    // Put at the entry point (1 m up), the driver then drops to the ground under it.
    Vec3 off = sc.driver.c.object->transform().position() - sc.truck.point->transform().position();
    off.y = 0;
    EXPECT_LT(off.length(), 1e-3f);
    EXPECT_LT(angleBetween(sc.truck.door->transform().localRotation(), Quat::euler(kClosed)), 0.01f);
    EXPECT_TRUE(sc.driver.parts->ColliderPlayer->enabled());
    EXPECT_TRUE(sc.driver.controller->enabled());
    EXPECT_TRUE(sc.driver.anim->getBool("animIdle"));
    EXPECT_FALSE(sc.driver.anim->getBool("abrirPorta"));
    EXPECT_FALSE(sc.driver.anim->getBool("sairCaminhao"));
}

TEST(EnterExitSystem, WithoutADoorEnteringTakesEffectInTheSameFrameAndLeavingGivesTheControlsBackAfterHalfASecond) {
    Scenario sc(false, true);
    sc.rig.enter->onClick.invoke();
    // No frame has run since the click: without a door the whole entry happens inside the call.
    EXPECT_TRUE(sc.drivingEnd());
    EXPECT_TRUE(sc.driver.anim->getBool("dirigindo"));
    EXPECT_LT((sc.driver.pivot->transform().position() - sc.truck.seat->transform().position()).length(), 1e-4f);
    sc.w.runFor(0.5);
    sc.rig.exit->onClick.invoke();
    EXPECT_FALSE(sc.driver.anim->getBool("dirigindo"));
    // Height is compared here too, since no frame has run in which the driver could drop to the
    // ground.
    EXPECT_LT((sc.driver.c.object->transform().position() - sc.truck.point->transform().position()).length(), 1e-4f);
    // Two frames short of half a second the sequence must still be running; the two frames after
    // it complete the wait.
    sc.w.runFor(0.5 - 2 * kDt);
    EXPECT_TRUE(sc.driver.system->isTransitioning);
    sc.w.runFor(2 * kDt);
    EXPECT_TRUE(sc.onFootEnd());
}

namespace {
void padPress(TestWorld& w) {
    w.engine().input().setGamepadButton(TriggerEnterCar::kGamepadEnterButton, true);
    w.runFrames(1);
    w.engine().input().setGamepadButton(TriggerEnterCar::kGamepadEnterButton, false);
    // Unlike press, this runs a frame with the button up, so a following padPress counts as a new
    // press.
    w.runFrames(1);
}
}  // namespace

TEST(EnterExitSystem, TheGamepadEntersOncePerArrivalAndWalkingOutAndBackReArmsIt) {
    Scenario sc(false, true);
    padPress(sc.w);
    EXPECT_TRUE(sc.drivingEnd());
    // Entering by pad uses up the arrival; the trigger is armed again only when the driver arrives
    // anew.
    EXPECT_FALSE(sc.truck.trigger->isActived);
    // The collider comes back on as the driver gets out: the driver arrives at the entry point anew.
    sc.rig.exit->onClick.invoke();
    sc.w.runFor(0.6);
    ASSERT_TRUE(sc.onFootEnd());
    EXPECT_TRUE(sc.truck.trigger->isActived);
    // Seven metres from the entry point, well outside its volume.
    sc.driver.c.object->transform().setPosition({-10, 0, 0});
    sc.w.runFrames(3);
    EXPECT_FALSE(sc.truck.trigger->isActived);
    EXPECT_FALSE(sc.rig.enter->gameObject().activeSelf());
    // Leaving the volume unbinds the enter button, so the later arrival can bind it again without
    // doubling the listener.
    EXPECT_EQ(sc.rig.enter->onClick.runtimeListenerCount(), 0);
    EXPECT_GE(sc.rig.exit->onClick.runtimeListenerCount(), 1) << "the exit button keeps its binding";
    padPress(sc.w);
    EXPECT_FALSE(sc.driver.system->isDriving);
    sc.driver.c.object->transform().setPosition({-3, 0, 0});
    sc.w.runFrames(3);
    EXPECT_TRUE(sc.truck.trigger->isActived);
    EXPECT_TRUE(sc.rig.enter->gameObject().activeSelf());
    sc.rig.enter->onClick.invoke();
    EXPECT_TRUE(sc.drivingEnd());
}

TEST(EnterExitSystem, ASecondPadPressInTheSameArrivalDoesNothing) {
    Scenario sc(true, true);
    padPress(sc.w);
    ASSERT_TRUE(sc.driver.system->isTransitioning);
    // Abandon the sequence: the driver is on foot again, still in the volume, with no new arrival.
    sc.driver.system->stopAllSequences();
    // Both flags are reset by hand so that they cannot be what refuses the second press; what
    // remains is the arrival already used.
    sc.driver.system->isDriving = false;
    sc.driver.system->isTransitioning = false;
    padPress(sc.w);
    EXPECT_FALSE(sc.driver.system->isDriving);
}

TEST(EnterExitSystem, TheKeyDoesNothingWhileATextFieldHasFocus) {
    Scenario sc;
    sc.w.engine().input().setTextFieldFocused(true);
    press(sc.w, Key::E);
    EXPECT_FALSE(sc.driver.system->isDriving);
    sc.w.engine().input().setTextFieldFocused(false);
    // The same press works once the field loses focus, which shows that focus alone blocked the
    // first one.
    press(sc.w, Key::E);
    EXPECT_TRUE(sc.driver.system->isDriving);
}

TEST(EnterExitSystem, ADestroyedTruckStartsNothing) {
    Scenario sc;
    // Takes the entry point, door, seat and trigger with it, so the button and the key below both
    // meet references whose targets are gone.
    sc.w.scene().destroy(sc.truck.root);
    sc.w.runFrames(2);
    sc.rig.enter->onClick.invoke();
    press(sc.w, Key::E);
    EXPECT_FALSE(sc.driver.system->isDriving);
    EXPECT_TRUE(sc.rig.playerControls->activeSelf());
}

// A missing door, seat or pivot skips only the steps that use it: neither sequence sticks half-way.
TEST(EnterExitSystem, WithAPartMissingBothSequencesReachTheirEnds) {
    struct Case {
        const char* name;
        bool door, seat, pivot;
    };
    for (Case c : {Case{"door without seat", true, false, true}, Case{"no pivot", true, true, false},
                   Case{"neither door nor seat", false, false, true}}) {
        Scenario sc(c.door, c.seat);
        // Cleared after the Scenario is built, because makeDriver assigns a pivot each time.
        if (!c.pivot) sc.driver.controller->pivotPlayerArmature = nullptr;
        sc.rig.enter->onClick.invoke();
        sc.w.runFor(2.5);
        EXPECT_TRUE(sc.drivingEnd()) << c.name;
        sc.rig.exit->onClick.invoke();
        sc.w.runFor(2.0);
        EXPECT_TRUE(sc.onFootEnd()) << c.name;
    }
}

TEST(EnterExitSystem, ASecondDriverTakesItsOwnPartsNotTheFirstFound) {
    Scenario sc;
    // Uses the same rig and stands 2 m from the first driver, so a search across the scene could
    // return the wrong character's parts.
    Driver second = makeDriver(sc.w.scene(), sc.rig, {-3, 0, 2}, "Motorista2");
    EXPECT_EQ(second.system->Player.get(), second.parts);
    EXPECT_EQ(sc.driver.system->Player.get(), sc.driver.parts);
}

TEST(EnterExitSystem, TheRefusalsLeaveThePreviousEntryPointStored) {
    Scenario sc;
    // Carries the tag but no TriggerEnterCar and lies right where the driver stands, so its
    // arrival is reported and has to be refused.
    GameObject* stray = physics_test::boxObject(sc.w.scene(), "Solta", {-3, 1, 0}, {1, 1, 1}, true);
    stray->setTag("EnterExitPoint");
    sc.w.runFrames(2);
    EXPECT_TRUE(sc.w.log().contains("TriggerEnterCar não encontrado!"));
    GameObject* empty = physics_test::boxObject(sc.w.scene(), "Vazia", {-3, 1, 0}, {1, 1, 1}, true);
    empty->setTag("EnterExitPoint");
    // This one has the component, but its EnterExitCube and objPai are left null, which leads to
    // the second refusal.
    empty->addComponent<TriggerEnterCar>();
    sc.w.runFrames(2);
    EXPECT_TRUE(sc.w.log().contains("EnterExitCube ou objPai está NULL e são obrigatórios!"));
    // The vehicle is valid and the entry point is null: one missing required argument is enough to
    // refuse the whole call.
    sc.driver.system->SetEnterPoint(nullptr, nullptr, nullptr, nullptr, sc.truck.root);
    EXPECT_TRUE(sc.w.log().contains("SetEnterPoint: 'enterPoint' e 'vehicle' são obrigatórios."));
    EXPECT_EQ(sc.driver.system->storedEnterPoint(), sc.truck.point);
    EXPECT_EQ(sc.driver.system->Vehicle.get(), sc.truck.root);
}

TEST(EnterExitSystem, TheAnimatorOpensTheDoorSitsGetsOutAndStandsAgainAndEntersASecondTime) {
    Scenario sc;
    sc.rig.enter->onClick.invoke();
    // Still inside the first 0.9 s wait, while the door clip plays.
    sc.w.runFor(0.3);
    EXPECT_EQ(sc.driver.anim->currentStateName(), "AbrirPorta");
    sc.w.runFor(2.5);
    sc.rig.exit->onClick.invoke();
    sc.w.runFor(0.3);
    EXPECT_EQ(sc.driver.anim->currentStateName(), "Sair");
    sc.w.runFor(2.0);
    ASSERT_TRUE(sc.onFootEnd());
    EXPECT_EQ(sc.driver.anim->currentStateName(), "Parado");
    // "animIdle" stays set: the next entry still opens the door.
    sc.rig.enter->onClick.invoke();
    sc.w.runFor(0.3);
    EXPECT_EQ(sc.driver.anim->currentStateName(), "AbrirPorta");
}
