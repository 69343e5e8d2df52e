#pragma once
// Service brakes on the braking groups and the handbrake on the handbrake groups (the rear axles).
#include <vector>

#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

struct WheelGroup;

class VehicleBrakes : public VehicleSubsystem {
public:
    VehicleBrakes() : VehicleSubsystem(VehicleSubsystemKind::Brakes) {}

    float maxBrakeTorque = 12000;      // N*m per wheel
    float maxHandbrakeTorque = 20000;  // N*m per wheel

    // Inputs 0..1.
    void apply(float brake, float handbrake, std::vector<WheelGroup>& groups) const;
};

}  // namespace engine
