/*
 * Moves the driver between walking and the truck's cab. A trigger contact stores the entry point,
 * door, seat and truck; a key or button press then reaches OpenDoorAnim or CloseDoorAnim through
 * OnEnterButtonPressed or OnExitButtonPressed. Those two set the state flags at once and choose a
 * path by which of the stored references are filled. The door paths spread over several frames as
 * sequences, and both directions end in finishEnter or finishExit, which switch cameras and
 * controls and clear isTransitioning last.
 */
#include "game/driver/EnterExitSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/driver/DriverController.h"
#include "game/driver/PlayerComponents.h"
#include "game/driver/TriggerEnterCar.h"
#include "game/freight/GPS.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/camera.h"

using namespace engine;

namespace game {

namespace {

// Switches the button's whole object, so it disappears instead of just going inert. An empty
// reference is ignored, which lets a HUD lack the button.
void showButton(const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->gameObject().setActive(shown);
}

void showObject(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void placeAt(GameObject& moved, const GameObject& target) {
    moved.transform().setPositionAndRotation(target.transform().position(), target.transform().rotation());
}

void unparent(GameObject* object) {
    if (object) object->setParent(nullptr, true);
}

}  // namespace

// The driver's own parts come first: the dealership makes a new driver while the previous one still exists.
void EnterExitSystem::awake() {
    if (auto* own = getComponent<PlayerComponents>())
        Player = own;
    else
        Player = scene().findObjectOfType<PlayerComponents>(true);
    gps = scene().findObjectOfType<GPS>(true);
    hud = scene().findObjectOfType<HUDGame>(true);
    cam = scene().findObjectOfType<camera>(true);
}

void EnterExitSystem::update() {
    // The key needs a stored entry point in both directions, so before the first contact with a
    // truck it does nothing.
    if (isTransitioning || !cubeEnter) return;
    const Input& in = engine().input();
    // A key typed into a text field is text, not a request to get in or out.
    if (in.textFieldFocused() || !in.getKeyDown(enterExitKey)) return;
    if (isDriving) {
        OnExitButtonPressed();
        return;
    }
    PlayerComponents* player = Player.get();
    if (!player) return;
    // ClearEnterPoint leaves cubeEnter filled after the driver walks away, so this distance is
    // what limits the key. With the default of 2.0, a driver exactly 2.0 m away gets in and one at
    // 2.1 m does not.
    const float distance = (player->transform().position() - cubeEnter->transform().position()).length();
    if (distance <= maxDistanceToEnter) OnEnterButtonPressed();
}

void EnterExitSystem::onTriggerEnter(Collider& other) {
    GameObject& point = other.gameObject();
    if (!point.compareTag("EnterExitPoint")) return;
    auto* trigger = point.getComponent<TriggerEnterCar>();
    if (!trigger) {
        Log::warning("TriggerEnterCar não encontrado!");
        return;
    }
    if (!trigger->EnterExitCube || !trigger->objPai) {
        Log::error("EnterExitCube ou objPai está NULL e são obrigatórios!");
        return;
    }
    GameObject* door = trigger->porta.get();
    // Without a door the entry point itself stands in as the door transform. TransformOpenDoor is
    // then still filled, and that is how CloseDoorAnim tells a doorless truck from one with no
    // exit place at all.
    SetEnterPoint(trigger->EnterExitCube.get(), door, trigger->pivotBanco.get(),
                  door ? door : trigger->EnterExitCube.get(), trigger->objPai.get());
}

void EnterExitSystem::onTriggerExit(Collider& other) {
    GameObject& point = other.gameObject();
    // Leaving a point that is not the stored one must not hide the button: with two overlapping
    // points, entering B and then leaving A keeps B's button on. Contacts lost during a sequence
    // or while driving are ignored too.
    if (point.compareTag("EnterExitPoint") && &point == cubeEnter.get() && !isDriving && !isTransitioning)
        ClearEnterPoint();
}

// A truck destroyed next to the driver leaves its stored entry point empty: entering then starts nothing.
bool EnterExitSystem::canEnter() const {
    return !isDriving && !isTransitioning && cubeEnter && Vehicle;
}

void EnterExitSystem::OnEnterButtonPressed() {
    if (canEnter()) OpenDoorAnim();
}

void EnterExitSystem::OnExitButtonPressed() {
    if (isDriving && !isTransitioning) CloseDoorAnim();
}

void EnterExitSystem::SetEnterPoint(GameObject* enterPoint, GameObject* doorObj, GameObject* seat,
                                    GameObject* doorTransform, GameObject* vehicle) {
    // Door and seat may be null; they select the path later. The entry point and truck may not,
    // and a rejected call leaves the earlier values untouched.
    if (!enterPoint || !vehicle) {
        Log::error("SetEnterPoint: 'enterPoint' e 'vehicle' são obrigatórios.");
        return;
    }
    cubeEnter = enterPoint;
    Vehicle = vehicle;
    Door = doorObj;
    TransformSeatPlayer = seat;
    TransformOpenDoor = doorTransform;
    if (HUDGame* h = hud.get()) showButton(h->EnterExitCar, true);
}

// Hides the button and keeps the stored references, so update can still measure the distance to
// the last point.
void EnterExitSystem::ClearEnterPoint() {
    if (HUDGame* h = hud.get()) showButton(h->EnterExitCar, false);
}

// Finds the pivot through the player and its controller. A gap anywhere in that chain gives null,
// so callers test the result before using it.
GameObject* EnterExitSystem::seatPivot() const {
    PlayerComponents* player = Player.get();
    DriverController* controller = player ? player->PlayerController.get() : nullptr;
    return controller ? controller->pivotPlayerArmature.get() : nullptr;
}

void EnterExitSystem::setAnim(const char* flag, bool value) {
    PlayerComponents* player = Player.get();
    if (Animator* anim = player ? player->Anim.get() : nullptr) anim->setBool(flag, value);
}

void EnterExitSystem::setPlayerReal(GameObject* target) {
    if (GPS* g = gps.get()) g->playerReal = target;
}

void EnterExitSystem::setColliderEnabled(bool on) {
    PlayerComponents* player = Player.get();
    if (CapsuleCollider* c = player ? player->ColliderPlayer.get() : nullptr) c->setEnabled(on);
}

void EnterExitSystem::setControllerEnabled(bool on) {
    PlayerComponents* player = Player.get();
    if (DriverController* c = player ? player->PlayerController.get() : nullptr) c->setEnabled(on);
}

void EnterExitSystem::setRigEnabled(bool on) {
    if (CameraBrain* brain = camPlayer.get()) brain->setEnabled(on);
}

void EnterExitSystem::setDoorRotation(Vec3 euler) {
    if (GameObject* door = Door.get()) door->transform().setLocalRotation(Quat::euler(euler));
}

// Both flags are set before anything else, so a second press in the same frame already fails
// canEnter, and an exit press is refused until finishEnter. The driver's capsule collider goes off
// here and comes back in finishExit.
void EnterExitSystem::OpenDoorAnim() {
    isDriving = true;
    isTransitioning = true;
    setPlayerReal(Vehicle.get());
    setColliderEnabled(false);
    if (Door) {
        startSequence(enterWithDoor());
        return;
    }
    enterWithoutDoor();
    finishEnter();
}

// Seats the driver within one call. The driver hangs on the pivot and the pivot on the truck, so
// placing the pivot on the seat carries the driver along. Without a seat the driver is not
// attached and its controller stays on.
void EnterExitSystem::enterWithoutDoor() {
    GameObject* pivot = seatPivot();
    GameObject* seat = TransformSeatPlayer.get();
    if (seat) {
        setControllerEnabled(false);
        setAnim("dirigindo", true);
        setRigEnabled(false);
        if (pivot && Player) Player->gameObject().setParent(pivot, true);
    }
    if (pivot) pivot->setParent(Vehicle.get(), true);
    if (seat && pivot) placeAt(*pivot, *seat);
}

Sequence EnterExitSystem::enterWithDoor() {
    GameObject* pivot = seatPivot();
    if (pivot && Player) Player->gameObject().setParent(pivot, true);
    setAnim("abrirPorta", true);
    co_await seconds(TimeOpenDoor);

    const Quat open = Quat::euler(OpenDoor);
    // Each step blends from the door's current rotation, not from its starting one, so the
    // fraction applies to what is left: at elapsed 0.1 the door turns 0.1 / 0.5 = 20% of the
    // remaining way. The loop stops before the fraction reaches 1, so the exact open rotation is
    // set after it.
    for (float elapsed = 0; elapsed < kDoorSwing; elapsed += engine().time().deltaTime) {
        if (GameObject* door = Door.get())
            door->transform().setLocalRotation(Quat::nlerp(door->transform().localRotation(), open, elapsed / kDoorSwing));
        co_await nextFrame();
    }
    if (GameObject* door = Door.get()) door->transform().setLocalRotation(open);

    setRigEnabled(false);
    co_await seconds(TimeSeatingPlayer);

    // Looked up again because the waits above span many frames, in which the player or its pivot
    // may have changed.
    pivot = seatPivot();
    if (pivot) pivot->setParent(Vehicle.get(), true);
    // The controller's seat-follow copy would compete with the pose written below, so it stops
    // before the pivot starts moving.
    setControllerEnabled(false);
    // A door without a seat pivot skips the move onto the seat; the sequence still reaches its end.
    if (pivot && TransformSeatPlayer) {
        // The start pose is taken once while the seat is read anew each frame, so the move still
        // ends on the seat if the truck rolls. At elapsed 0.1 of 0.4 s, t is 0.25, a quarter of
        // the way.
        const Vec3 fromPos = pivot->transform().position();
        const Quat fromRot = pivot->transform().rotation();
        for (float elapsed = 0; elapsed < kSeatMove; elapsed += engine().time().deltaTime) {
            GameObject* seat = TransformSeatPlayer.get();
            if (!seat) break;
            const float t = std::clamp(elapsed / kSeatMove, 0.0f, 1.0f);
            pivot->transform().setPositionAndRotation(math::lerp(fromPos, seat->transform().position(), t),
                                                      Quat::slerp(fromRot, seat->transform().rotation(), t));
            co_await nextFrame();
        }
        // The loop leaves while t is still below 1; this closes the remaining gap exactly.
        if (GameObject* seat = TransformSeatPlayer.get()) placeAt(*pivot, *seat);
    }
    setDoorRotation(DoorClosed);
    finishEnter();
}

// The rig goes off here too: without door and seat nothing else switched it off, and two cameras would then
// fight over the main camera.
void EnterExitSystem::finishEnter() {
    if (camera* c = cam.get()) c->setEnabled(true);
    setRigEnabled(false);
    if (HUDGame* h = hud.get()) {
        showObject(h->playerControls, false);
        showObject(h->VehicleControls, true);
    }
    isTransitioning = false;
}

// Reverses the flags at the start, as OpenDoorAnim does: isDriving drops now, while
// isTransitioning blocks a new entry until finishExit. The path follows the stored references: a
// door gives the full sequence, a door transform alone the short one, and neither just detaches
// the driver.
void EnterExitSystem::CloseDoorAnim() {
    PlayerComponents* player = Player.get();
    if (Animator* anim = player ? player->Anim.get() : nullptr) anim->setEnabled(true);
    isTransitioning = true;
    setPlayerReal(player ? &player->gameObject() : nullptr);
    isDriving = false;
    setControllerEnabled(true);
    if (Door)
        startSequence(exitWithDoor());
    else if (TransformOpenDoor)
        startSequence(exitWithoutDoor());
    else
        startSequence(exitWithoutEntry());
}

Sequence EnterExitSystem::exitWithDoor() {
    setAnim("sairCaminhao", true);
    co_await seconds(kExitDelay);
    setDoorRotation(OpenDoor);
    co_await seconds(TimeCloseDoor);

    if (Player) {
        GameObject& driver = Player->gameObject();
        // Detached before the walk, so the driver moves in world space towards the entry point and
        // is no longer carried by the truck. The pivot stays on the truck until finishExit.
        unparent(&driver);
        if (TransformOpenDoor && cubeEnter) {
            const Vec3 fromPos = driver.transform().position();
            const Quat fromRot = driver.transform().rotation();
            for (float elapsed = 0; elapsed < kSeatMove; elapsed += engine().time().deltaTime) {
                GameObject* point = cubeEnter.get();
                if (!point) break;
                const float t = std::clamp(elapsed / kSeatMove, 0.0f, 1.0f);
                driver.transform().setPositionAndRotation(math::lerp(fromPos, point->transform().position(), t),
                                                          Quat::slerp(fromRot, point->transform().rotation(), t));
                co_await nextFrame();
            }
            if (GameObject* point = cubeEnter.get()) placeAt(driver, *point);
        }
    }
    setAnim("animIdle", true);
    setAnim("sairCaminhao", false);
    // Set on the way in and held for the whole drive; it is cleared here so the next entry can
    // raise it again.
    setAnim("abrirPorta", false);
    setDoorRotation(DoorClosed);
    co_await seconds(TimeExit);
    finishExit();
}

// Undoes enterWithoutDoor: the driving flag is cleared and the driver jumps straight to the entry
// point, without the interpolated walk. The wait then delays the return of controls and camera.
Sequence EnterExitSystem::exitWithoutDoor() {
    setAnim("dirigindo", false);
    if (Player) unparent(&Player->gameObject());
    unparent(seatPivot());
    if (Player && cubeEnter) placeAt(Player->gameObject(), *cubeEnter);
    co_await seconds(kDoorlessExit);
    finishExit();
}

// With no exit place known, the driver is not moved, just released where it is once the wait is
// over.
Sequence EnterExitSystem::exitWithoutEntry() {
    unparent(seatPivot());
    co_await seconds(TimeExit);
    finishExit();
}

// The detaching repeats what some paths have already done, so that all three exits leave driver
// and pivot without a parent. The driving camera goes off before the rig comes on, which keeps the
// two from being active together.
void EnterExitSystem::finishExit() {
    if (Player) unparent(&Player->gameObject());
    unparent(seatPivot());
    if (HUDGame* h = hud.get()) {
        showObject(h->playerControls, true);
        showObject(h->VehicleControls, false);
    }
    if (camera* c = cam.get()) c->setEnabled(false);
    setRigEnabled(true);
    setColliderEnabled(true);
    isTransitioning = false;
}

}  // namespace game
