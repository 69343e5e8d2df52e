#pragma once
// The truck's rims and wheel positions. The wheel lists that rigging fills (one or two wheel objects each, first
// axle first) and what the save file reads and calls exist so far.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Rodas : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> WheelFrontFL;
    std::vector<engine::Ref<engine::GameObject>> WheelFrontFR;
    std::vector<engine::Ref<engine::GameObject>> WheelBackRL;
    std::vector<engine::Ref<engine::GameObject>> WheelBackRR;
    // The rim templates' names; "Original" is the model's own wheel.
    std::string wheelFrontName = "Original";
    std::string wheelBackName = "Original";
    // The wheel controllers' local positions (metres).
    engine::Vec3 posSaveFL, posSaveFR, posSaveRL, posSaveRR, posSaveFL1, posSaveFR1, posSaveRL1, posSaveRR1;

    // Moves the wheel controllers to the recorded positions.
    void loadPosRodas();
};

}  // namespace game
