#pragma once
// The truck's steering rate. Only the controller that rigging hands it exists so far.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class SensibilidadeVolante : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
};

}  // namespace game
