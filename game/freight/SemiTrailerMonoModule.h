#pragma once
// A marker a scene may put on a semi-trailer, and the trailer-side attachment trigger nested in it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class TrailerHitchMono;

class SemiTrailerMonoModule : public engine::Component {
public:
    // On a trailer: after the scene filled `attachmentPoint`, its sphere trigger gets the radius and its object
    // the layer.
    class TrailerModuleMono : public engine::Component {
    public:
        engine::Ref<engine::GameObject> attachmentPoint;
        float attachmentTriggerRadius = 0.4f;  // metres
        int attachmentLayer = 0;
        engine::Ref<engine::VehicleController> vehicleController;

        void start() override;
        void OnAttach(TrailerHitchMono& hitch);
        void OnDetach();
    };
};

}  // namespace game
