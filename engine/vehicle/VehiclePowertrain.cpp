/*
 * Carries speed from the wheels to the engine and torque back again at each fixed step. The
 * driving wheels' average rpm times the total ratio goes into the engine, and the crank torque it
 * returns is shared evenly among those wheels.
 */
#include "engine/vehicle/VehiclePowertrain.h"

#include <cmath>

#include "engine/vehicle/VehicleValue.h"

namespace engine {

// A group that does not exist reads as 0.
float VehiclePowertrain::steerCoefficient(int group) const {
    return group >= 0 && group < int(groups.size()) ? groups[size_t(group)].steerCoefficient : 0;
}

void VehiclePowertrain::setSteerCoefficient(int group, float coefficient) {
    if (group < 0 || group >= int(groups.size()) || !acceptVehicleValue(coefficient, "VehiclePowertrain", "steer coefficient"))
        return;
    groups[size_t(group)].steerCoefficient = coefficient;
}

float VehiclePowertrain::drivenWheelRpm() const {
    float sum = 0;
    int n = 0;
    for (auto& g : groups)
        if (g.drive)
            for (auto& w : g.wheels)
                if (WheelController* wc = w.get()) {
                    sum += wc->rpm();
                    ++n;
                }
    return n ? sum / float(n) : 0;
}

int VehiclePowertrain::drivenWheelCount() const {
    int n = 0;
    for (auto& g : groups)
        if (g.drive)
            for (auto& w : g.wheels) n += w ? 1 : 0;
    return n;
}

void VehiclePowertrain::step(float dt, float throttle, float brake, float forwardSpeed, bool driveAllowed) {
    float ratio = transmission.totalRatio();
    bool coupled = ratio != 0 && driveAllowed;
    float wheelRpm = std::fabs(drivenWheelRpm() * ratio);
    if (engine.present()) transmission.stepAutomatic(dt, engine.rpm(), forwardSpeed, throttle, brake);
    // Read again because the automatic step may have changed gear, and the torque must use the new
    // ratio.
    ratio = transmission.totalRatio();
    coupled = ratio != 0 && driveAllowed;
    float crank = engine.present() ? engine.step(dt, driveAllowed ? throttle : 0, wheelRpm, coupled) : 0;
    int n = drivenWheelCount();
    // A crank torque of 1000 at ratio 20 and efficiency 0.9 gives 4500 for each of four wheels.
    float perWheel = n && coupled ? crank * ratio * transmission.efficiency() / float(n) : 0;
    // Undriven wheels are written too, so none keeps an old torque.
    for (auto& g : groups)
        for (auto& w : g.wheels)
            if (WheelController* wc = w.get()) wc->motorTorque = g.drive ? perWheel : 0;
}

}  // namespace engine
