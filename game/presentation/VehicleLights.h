#pragma once
// A traffic car's day and night bodies, shown by the car's night flag (which the traffic spawner sets).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficLane.h"

namespace game {

class VehicleLights : public engine::Component {
public:
    engine::Ref<engine::GameObject> bodyNight;
    engine::Ref<engine::GameObject> bodyDay;
    // The car's controller on the same object, found before the first frame.
    engine::Ref<engine::TrafficCarController> rtc;

    // Finds `rtc` and puts both bodies on layer 0.
    void start() override;
    void update() override;
};

}  // namespace game
