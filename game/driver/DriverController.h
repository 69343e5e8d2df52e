#pragma once
// The driver's character controller: the engine's controller with what the driver adds to it. Every update,
// after the controller's own ground, jump, gravity and movement steps, the seat-follow pivot takes the pose of
// `pivotPlayerSentado`; the copy stops while the controller is disabled (seated in the cab). The on-foot spawn
// sets `hudPlayer` and the main-camera reference and then calls inicializarPlayer.
#include "engine/character/CharacterController.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class DriverController : public engine::CharacterController {
public:
    // Name of the seat-follow pivot the driver template carries.
    static constexpr const char* kPivotName = "PivotPlayerArmatureAssento";

    engine::Ref<engine::GameObject> pivotPlayerSentado;
    engine::Ref<engine::GameObject> pivotPlayerArmature;
    bool online = false;
    engine::Ref<engine::Canvas> hudPlayer;

    void update() override;
    void onDestroy() override;

    void RotacaoEmMovimento(bool rotate) { rotateOnMove = rotate; }
    void inicializarPlayer();

protected:
    bool appliesTurn() const override { return rotateOnMove; }

private:
    void setUpCamera();
    engine::GameObject* taggedMainCamera();
    void takePivot();
    engine::GameObject* ownPivot();
    engine::GameObject* freePivotInScene();

    bool rotateOnMove = true;
    // The pivot taken out of this driver's own copy: it goes with the driver.
    engine::Ref<engine::GameObject> ownedPivot_;
};

}  // namespace game
