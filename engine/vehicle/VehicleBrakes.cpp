/*
 * Gives each wheel the larger of its group's service and handbrake torques, not their sum.
 */
#include "engine/vehicle/VehicleBrakes.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/vehicle/WheelGroup.h"

namespace engine {

void VehicleBrakes::apply(float brake, float handbrake, std::vector<WheelGroup>& groups) const {
    brake = math::clamp01(brake);
    handbrake = math::clamp01(handbrake);
    for (WheelGroup& g : groups) {
        // At the default limits, half brake with full handbrake gives max(6000, 20000) = 20000
        // where both act. A group with neither gets 0.
        float torque = std::max(g.brake ? brake * maxBrakeTorque : 0.0f, g.handbrake ? handbrake * maxHandbrakeTorque : 0.0f);
        for (auto& w : g.wheels)
            if (WheelController* wc = w.get()) wc->brakeTorque = torque;
    }
}

}  // namespace engine
