#pragma once
// The truck's steering rate. Only the controller that rigging hands it, what the save file calls and the value the
// HUD slider sets and shows exist so far; applying it to the steering comes with the handling settings.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class SensibilidadeVolante : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
    float sensibilidade = 0;

    // Applies `sensibilidade` as the steering speed limit.
    void loadSet() {}
    void changeSensi(float value) { sensibilidade = value; }
};

}  // namespace game
