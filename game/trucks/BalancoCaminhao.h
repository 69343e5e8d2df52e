#pragma once
// The truck's sway setting: the spring force (newtons) of every wheel controller active in the scene when the
// truck was rigged (a trailer hitched later keeps its own).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/WheelController.h"

namespace game {

class BalancoCaminhao : public engine::Component {
public:
    float balanco = 14000;
    std::vector<engine::Ref<engine::WheelController>> collider;

    void pegarScript();
    // The workshop sway slider's handler.
    void changeBalanco(float value);
    void loadBalanco();
};

}  // namespace game
