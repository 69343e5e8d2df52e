#pragma once
// The truck's spring length (metres) and camber (degrees), front and rear. Camber is not saved: it lasts as long
// as the truck copy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/WheelController.h"

namespace game {

class Suspensao : public engine::Component {
public:
    std::vector<engine::Ref<engine::WheelController>> wheelFront;
    std::vector<engine::Ref<engine::WheelController>> wheelBack;
    float suspFrente = 0.3f, suspTras = 0.3f;
    float cambagemFrente = 0, cambagemTraseira = 0;

    // Rebuilds both lists from the active wheel controllers below this object, by the wheel's name: "FL" and
    // "FR" (and so "FL1", "FR1") to the front, "RL" and "RR" to the rear.
    void pegarScripts();
    // The workshop slider groups' handlers.
    void suspensaoFrontalF(float value);
    void suspensaoTraseiraF(float value);
    void cambageFrente(float value);
    void cambageTraseira(float value);
    // Applies both spring lengths as the save has set them.
    void loadSuspensao();
};

}  // namespace game
