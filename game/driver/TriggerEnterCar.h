#pragma once
// The driver's entry trigger on a truck's entry point. Only the four references that rigging sets and the
// interface record the HUD binding hands it exist so far.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class HUDGame;

class TriggerEnterCar : public engine::Component {
public:
    engine::Ref<engine::GameObject> porta;  // the cab door the driver opens
    engine::Ref<engine::GameObject> pivotBanco;
    engine::Ref<engine::GameObject> objPai;  // the truck root
    engine::Ref<engine::GameObject> EnterExitCube;
    engine::Ref<HUDGame> hud;
};

}  // namespace game
