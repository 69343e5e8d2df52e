#pragma once
// The truck-side hitch on the fifth wheel. Only the two references that rigging sets exist so far.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class ConectarTrailer : public engine::Component {
public:
    engine::Ref<engine::VehicleController> caminhao;
    // The fifth wheel, whose transform the trailer's kingpin meets.
    engine::Ref<engine::GameObject> attachmentPoinTruck;
};

}  // namespace game
