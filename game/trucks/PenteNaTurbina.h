#pragma once
// The turbo whistle. Only the controller that the dealership hands it exists so far.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class PenteNaTurbina : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
};

}  // namespace game
