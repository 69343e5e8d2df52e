#pragma once
// A truck's entry point: shows the enter button while the driver stands in it, binds the enter and exit buttons
// to the arriving driver, and lets gamepad button 3 enter once per arrival. Rigging fills the last four fields.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class EnterExitSystem;
class HUDGame;

class TriggerEnterCar : public engine::Component {
public:
    static constexpr int kGamepadEnterButton = 3;

    bool isActived = false;
    engine::Ref<EnterExitSystem> enterCar;
    engine::Ref<HUDGame> hud;
    engine::Ref<engine::GameObject> porta;  // the cab door the driver opens
    engine::Ref<engine::GameObject> pivotBanco;
    engine::Ref<engine::GameObject> objPai;  // the truck root
    engine::Ref<engine::GameObject> EnterExitCube;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
