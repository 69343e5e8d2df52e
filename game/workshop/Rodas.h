#pragma once
// The truck's rims and wheel positions. Only the wheel lists that rigging fills exist so far: one or two wheel
// objects each, first axle first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Rodas : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> WheelFrontFL;
    std::vector<engine::Ref<engine::GameObject>> WheelFrontFR;
    std::vector<engine::Ref<engine::GameObject>> WheelBackRL;
    std::vector<engine::Ref<engine::GameObject>> WheelBackRR;
};

}  // namespace game
