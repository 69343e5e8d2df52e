#pragma once
// The truck's steering rate. Only the controller that rigging hands it and what the save file calls exist so far.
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
};

}  // namespace game
