#pragma once
// Engine, gearbox and wheel groups: turns the effective throttle into motor torque on the driving wheels and
// the wheels' speed back into engine rpm.
#include <vector>

#include "engine/vehicle/CombustionEngine.h"
#include "engine/vehicle/Transmission.h"
#include "engine/vehicle/VehicleSubsystem.h"
#include "engine/vehicle/WheelGroup.h"

namespace engine {

class VehiclePowertrain : public VehicleSubsystem {
public:
    VehiclePowertrain() : VehicleSubsystem(VehicleSubsystemKind::Powertrain) {}

    CombustionEngine engine;
    Transmission transmission;
    std::vector<WheelGroup> groups;

    // Steer coefficient of a group; writing one of a group that does not exist does nothing.
    float steerCoefficient(int group) const;
    void setSteerCoefficient(int group, float coefficient);

    // Average rpm of the driving wheels (signed, positive rolling forwards).
    float drivenWheelRpm() const;
    int drivenWheelCount() const;

    // One fixed step: automatic shifts, engine, motor torque on the driving wheels.
    void step(float dt, float throttle, float brake, float forwardSpeed, bool driveAllowed);
};

}  // namespace engine
