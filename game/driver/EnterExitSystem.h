#pragma once
// Getting the driver in and out of the current truck's cab. The enter sequence opens the door, sits the driver
// on the seat pivot as a child of the truck and hands the screen to the driving camera and controls; the exit
// sequence reverses it. `isDriving` changes when a sequence starts, `isTransitioning` is set while one runs, and
// every starter tests both, so one press (or several bindings of one button) starts at most one sequence.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class CameraBrain;
class Collider;
}  // namespace engine

namespace game {

class GPS;
class HUDGame;
class PlayerComponents;
class camera;

class EnterExitSystem : public engine::Component {
public:
    static constexpr float kDoorSwing = 0.5f;   // seconds
    static constexpr float kSeatMove = 0.4f;    // seconds, also the walk back to the entry point
    static constexpr float kExitDelay = 0.4f;   // fixed wait before the door opens to get out
    static constexpr float kDoorlessExit = 0.5f;

    engine::Ref<engine::GameObject> Door;
    engine::Vec3 OpenDoor;  // Euler angles, degrees: the door's local rotation, open and shut
    engine::Vec3 DoorClosed;
    engine::Ref<engine::GameObject> TransformOpenDoor;
    engine::Ref<engine::GameObject> TransformSeatPlayer;
    engine::Ref<engine::GameObject> Vehicle;
    float TimeOpenDoor = 0.9f;  // seconds
    float TimeSeatingPlayer = 0.15f;
    float TimeCloseDoor = 0.16f;
    float TimeExit = 0.4f;
    engine::Ref<PlayerComponents> Player;
    engine::Ref<GPS> gps;
    engine::Ref<HUDGame> hud;
    engine::Ref<camera> cam;
    engine::Key enterExitKey = engine::Key::E;
    float maxDistanceToEnter = 2.0f;  // metres, inclusive
    bool isDriving = false;
    bool isTransitioning = false;
    engine::Ref<engine::CameraBrain> camPlayer;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void OnEnterButtonPressed();
    void OnExitButtonPressed();
    void SetEnterPoint(engine::GameObject* enterPoint, engine::GameObject* doorObj, engine::GameObject* seat,
                       engine::GameObject* doorTransform, engine::GameObject* vehicle);
    void ClearEnterPoint();
    void OpenDoorAnim();
    void CloseDoorAnim();

    engine::GameObject* storedEnterPoint() const { return cubeEnter.get(); }

private:
    bool canEnter() const;
    engine::GameObject* seatPivot() const;
    void setAnim(const char* flag, bool value);
    void setPlayerReal(engine::GameObject* target);
    void setColliderEnabled(bool enabled);
    void setControllerEnabled(bool enabled);
    void setRigEnabled(bool enabled);
    void setDoorRotation(engine::Vec3 euler);
    void finishEnter();
    void finishExit();
    void enterWithoutDoor();
    engine::Sequence enterWithDoor();
    engine::Sequence exitWithDoor();
    engine::Sequence exitWithoutDoor();
    engine::Sequence exitWithoutEntry();

    engine::Ref<engine::GameObject> cubeEnter;
};

}  // namespace game
