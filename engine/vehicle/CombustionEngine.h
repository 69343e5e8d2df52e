#pragma once
// The vehicle's combustion engine. It turns at the rpm the wheels give it through the gearbox when the automatic
// clutch is closed; below idle the clutch slips, so the engine never stalls. Power in kilowatts: the generated
// power is negative when the wheels drive the engine (overrun).
#include "engine/vehicle/VehiclePreset.h"

namespace engine {

class CombustionEngine {
public:
    void configure(const VehicleEngineSettings& settings);

    bool present() const { return present_; }
    float idleRpm() const { return idleRpm_; }
    void setIdleRpm(float rpm);
    float limiterRpm() const { return limiterRpm_; }
    void setLimiterRpm(float rpm);
    // A new value acts at once: the peak torque follows.
    float maxPowerKw() const { return maxPowerKw_; }
    void setMaxPowerKw(float kw);
    // Recomputes the peak power rpm and the peak torque from the maximum power and the limiter.
    void recomputePeaks();
    float peakTorque() const { return peakTorque_; }
    float peakPowerRpm() const { return peakPowerRpm_; }
    float inertia() const { return inertia_; }
    void setInertia(float kgm2);
    float starterDuration() const { return starterDuration_; }
    void setStarterDuration(float seconds);
    bool startOnThrottle = true;

    void start();
    void stop();
    bool running() const { return running_; }
    bool starting() const { return starterLeft_ > 0; }
    // On while starting or running.
    bool ignition() const { return running_ || starting(); }

    float rpm() const { return rpm_; }
    float powerKw() const { return powerKw_; }
    // Torque at the crankshaft in the last step (N*m), negative on overrun.
    float torque() const { return torque_; }

    // Full-throttle torque at an rpm (N*m).
    float torqueAt(float rpm) const;
    float frictionTorqueAt(float rpm) const;

    // One fixed step. `wheelRpm` is the rpm the driven wheels impose through the gearbox (absolute), `coupled`
    // whether a gear is in. Returns the crankshaft torque sent to the gearbox.
    float step(float dt, float throttle, float wheelRpm, bool coupled);

private:
    bool present_ = true;
    float idleRpm_ = 700, limiterRpm_ = 2500, maxPowerKw_ = 380, peakFraction_ = 0.8f;
    float inertia_ = 2.5f, starterDuration_ = 1.0f, frictionFraction_ = 0.25f;
    float peakTorque_ = 0, peakPowerRpm_ = 2000;
    bool running_ = false;
    float starterLeft_ = 0;
    float rpm_ = 0, powerKw_ = 0, torque_ = 0;
};

}  // namespace engine
