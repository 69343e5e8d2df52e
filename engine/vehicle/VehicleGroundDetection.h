#pragma once
// What the wheels stand on: how many touch the ground.
#include <vector>

#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

struct WheelGroup;

class VehicleGroundDetection : public VehicleSubsystem {
public:
    VehicleGroundDetection() : VehicleSubsystem(VehicleSubsystemKind::GroundDetection) {}

    void step(const std::vector<WheelGroup>& groups);
    int groundedWheels() const { return grounded_; }
    int wheelCount() const { return total_; }
    bool allGrounded() const { return total_ > 0 && grounded_ == total_; }

private:
    int grounded_ = 0, total_ = 0;
};

}  // namespace engine
