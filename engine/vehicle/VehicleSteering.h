#pragma once
// Steering: the steer angle follows the input at no more than the speed limit (degrees per second) up to the
// maximum angle; each wheel group takes its coefficient of it. A steering-wheel object, when given, turns by
// angle x ratio degrees about its column axis (its local rotation is set, so a pivot above it gives the rest).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

class GameObject;
struct WheelGroup;

class VehicleSteering : public VehicleSubsystem {
public:
    VehicleSteering() : VehicleSubsystem(VehicleSubsystemKind::Steering) {}

    float maxSteerAngle() const { return maxAngle_; }
    void setMaxSteerAngle(float degrees);
    float speedLimit() const { return speedLimit_; }
    void setSpeedLimit(float degreesPerSecond);
    float steeringWheelRatio() const { return ratio_; }
    void setSteeringWheelRatio(float ratio);

    Ref<GameObject> steeringWheel;
    Vec3 columnAxis = Vec3::forward();

    float angle() const { return angle_; }
    // Puts the wheels straight at once (a teleport).
    void reset() { angle_ = 0; }

    void step(float dt, float input, std::vector<WheelGroup>& groups);
    // Turns the steering-wheel object (every frame).
    void turnSteeringWheel() const;

private:
    float maxAngle_ = 35, speedLimit_ = 60, ratio_ = 1, angle_ = 0;
};

}  // namespace engine
