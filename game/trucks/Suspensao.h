#pragma once
// The truck's spring length and camber. Only the wheel look-up that rigging calls exists so far.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/WheelController.h"

namespace game {

class Suspensao : public engine::Component {
public:
    std::vector<engine::Ref<engine::WheelController>> wheelFront;
    std::vector<engine::Ref<engine::WheelController>> wheelBack;
    float suspFrente = 0.3f, suspTras = 0.3f;  // spring lengths, metres

    // Rebuilds both lists from the active wheel controllers below this object, by the wheel's name: "FL" and
    // "FR" (and so "FL1", "FR1") to the front, "RL" and "RR" to the rear.
    void pegarScripts();
    // Applies both spring lengths to the two lists.
    void loadSuspensao() {}
};

}  // namespace game
