#pragma once
// On a trailer's kingpin (made by trailer rigging): the body the truck pulls, its vehicle and the kingpin's boxes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class ReboqueConfig : public engine::Component {
public:
    // Below the kingpin, inactive ones included; the fifth wheel makes them triggers.
    std::vector<engine::Ref<engine::BoxCollider>> boxCollider;
    // The single trailer's root or "Reboque1".
    engine::Ref<engine::GameObject> trailer;
    engine::Ref<engine::VehicleController> vh;

    void pegarComponents();
};

}  // namespace game
