#pragma once
// One axle: the wheels at one longitudinal position, with the share of the steer angle they take and whether
// they drive, brake and hold the handbrake.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/WheelController.h"

namespace engine {

struct WheelGroup {
    std::vector<Ref<WheelController>> wheels;
    float steerCoefficient = 0;
    bool drive = false;
    bool brake = true;
    bool handbrake = false;
    float longitudinalPosition = 0;  // metres along the vehicle, in its local frame
};

}  // namespace engine
