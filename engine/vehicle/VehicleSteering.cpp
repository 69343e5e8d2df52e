/*
 * Moves one stored angle towards the input's target and writes it, scaled per group, to the
 * wheels. Since step() changes the angle and turnSteeringWheel() only reads it, the two can run at
 * different rates.
 */
#include "engine/vehicle/VehicleSteering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleValue.h"
#include "engine/vehicle/WheelGroup.h"

namespace engine {

namespace {
bool finite(float v, const char* what) { return acceptVehicleValue(v, "VehicleSteering", what); }
}  // namespace

void VehicleSteering::setMaxSteerAngle(float d) {
    // Lowering the maximum changes only later targets; the current angle then returns at the speed
    // limit.
    if (finite(d, "steer angle")) maxAngle_ = math::clamp(d, 0.0f, 89.0f);
}

void VehicleSteering::setSpeedLimit(float d) {
    if (finite(d, "steering speed")) speedLimit_ = std::max(0.0f, d);
}

void VehicleSteering::setSteeringWheelRatio(float r) {
    if (finite(r, "steering-wheel ratio")) ratio_ = r;
}

void VehicleSteering::step(float dt, float input, std::vector<WheelGroup>& groups) {
    float target = math::clamp(input, -1.0f, 1.0f) * maxAngle_;
    // At 60 degrees per second and a 0.02 s step the angle moves at most 1.2 degrees.
    angle_ = math::moveTowards(angle_, target, speedLimit_ * dt);
    for (WheelGroup& g : groups)
        for (auto& w : g.wheels)
            if (WheelController* wc = w.get()) wc->steerAngle = angle_ * g.steerCoefficient;
}

void VehicleSteering::turnSteeringWheel() const {
    if (GameObject* g = steeringWheel.get()) g->transform().setLocalRotation(Quat::angleAxis(angle_ * ratio_, columnAxis));
}

}  // namespace engine
