#pragma once
// The truck's sway setting (the wheels' spring force). Only what rigging and the save file call exists so far.
#include "engine/core/Component.h"

namespace game {

class BalancoCaminhao : public engine::Component {
public:
    float balanco = 0;  // newtons

    // Collects the wheel controllers it drives; called by the save component's set-up.
    void pegarScript() {}
    // Applies `balanco` to the wheel controllers collected.
    void loadBalanco() {}
};

}  // namespace game
