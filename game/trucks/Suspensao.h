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
    // Spring lengths (metres) and cambers (degrees) the workshop sliders set; applying them to the wheels comes
    // with the handling settings.
    float suspFrente = 0.3f, suspTras = 0.3f;
    float cambagemFrente = 0, cambagemTraseira = 0;

    // Rebuilds both lists from the active wheel controllers below this object, by the wheel's name: "FL" and
    // "FR" (and so "FL1", "FR1") to the front, "RL" and "RR" to the rear.
    void pegarScripts();
    // Applies both spring lengths to the two lists.
    void loadSuspensao() {}
    void suspensaoFrontalF(float value) { suspFrente = value; }
    void suspensaoTraseiraF(float value) { suspTras = value; }
    void cambageFrente(float value) { cambagemFrente = value; }
    void cambageTraseira(float value) { cambagemTraseira = value; }
};

}  // namespace game
