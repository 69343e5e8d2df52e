#include "engine/vehicle/CombustionEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/vehicle/VehicleValue.h"

namespace engine {

namespace {

constexpr float kRpmToRadPerSecond = 2.0f * kPi / 60.0f;

// Refuses a non-finite value (keeping the old one) and clamps the rest to at least `floor`.
bool physical(float value, float floor, float& out, const char* what) {
    if (!acceptVehicleValue(value, "CombustionEngine", what)) return false;
    out = std::max(floor, value);
    return true;
}

// Power as a fraction of the peak at x = rpm / peak rpm: 1 at the peak, falling on both sides.
float powerShape(float x) { return std::max(0.0f, x + x * x - x * x * x); }

}  // namespace

void CombustionEngine::configure(const VehicleEngineSettings& s) {
    present_ = s.present;
    idleRpm_ = std::max(100.0f, s.idleRpm);
    limiterRpm_ = std::max(idleRpm_ + 100.0f, s.limiterRpm);
    maxPowerKw_ = std::max(0.0f, s.maxPowerKw);
    peakFraction_ = math::clamp(s.peakPowerFraction, 0.3f, 1.0f);
    inertia_ = std::max(0.05f, s.inertia);
    starterDuration_ = std::max(0.0f, s.starterDuration);
    startOnThrottle = s.startOnThrottle;
    frictionFraction_ = math::clamp01(s.frictionFraction);
    recomputePeaks();
}

void CombustionEngine::setIdleRpm(float rpm) {
    if (physical(rpm, 100.0f, idleRpm_, "idle rpm")) recomputePeaks();
}

void CombustionEngine::setLimiterRpm(float rpm) {
    if (physical(rpm, idleRpm_ + 100.0f, limiterRpm_, "limiter rpm")) recomputePeaks();
}

void CombustionEngine::setMaxPowerKw(float kw) {
    if (physical(kw, 0.0f, maxPowerKw_, "maximum power")) recomputePeaks();
}

void CombustionEngine::setInertia(float kgm2) { physical(kgm2, 0.05f, inertia_, "inertia"); }

void CombustionEngine::setStarterDuration(float seconds) {
    physical(seconds, 0.0f, starterDuration_, "starter duration");
}

void CombustionEngine::recomputePeaks() {
    peakPowerRpm_ = std::max(idleRpm_, limiterRpm_ * peakFraction_);
    peakTorque_ = maxPowerKw_ * 1000.0f / (peakPowerRpm_ * kRpmToRadPerSecond);
}

float CombustionEngine::torqueAt(float rpm) const {
    float x = std::max(rpm, idleRpm_) / peakPowerRpm_;
    // Power / angular speed, with the shape divided by x: finite torque down to zero rpm.
    return peakTorque_ * powerShape(x) / x;
}

float CombustionEngine::frictionTorqueAt(float rpm) const {
    return peakTorque_ * frictionFraction_ * math::clamp01(rpm / limiterRpm_);
}

void CombustionEngine::start() {
    if (!present_ || running_ || starting()) return;
    starterLeft_ = std::max(starterDuration_, 1e-4f);
}

void CombustionEngine::stop() {
    running_ = false;
    starterLeft_ = 0;
}

float CombustionEngine::step(float dt, float throttle, float wheelRpm, bool coupled) {
    if (starting()) {
        starterLeft_ -= dt;
        rpm_ = idleRpm_ * 0.3f;  // cranking
        if (starterLeft_ <= 0) {
            starterLeft_ = 0;
            running_ = true;
            rpm_ = idleRpm_;
        }
    }
    if (!running_) {
        if (!starting()) rpm_ = std::max(0.0f, rpm_ - limiterRpm_ * dt);
        torque_ = powerKw_ = 0;
        return 0;
    }
    throttle = math::clamp01(throttle);
    if (rpm_ >= limiterRpm_) throttle = 0;
    bool clutchClosed = coupled && wheelRpm >= idleRpm_;
    if (clutchClosed) {
        rpm_ = wheelRpm;  // clutch closed: the wheels set the speed
    } else {
        float drive = torqueAt(rpm_) * throttle;
        // Free or slipping: the engine revs on its own inertia between idle and the limiter; a slipping
        // clutch holds it near a launch speed that grows with the throttle.
        float target = coupled ? idleRpm_ + throttle * (peakPowerRpm_ - idleRpm_) * 0.5f
                               : idleRpm_ + throttle * (limiterRpm_ - idleRpm_);
        float rate = drive / inertia_ * 60.0f / (2 * kPi) + 200.0f;
        rpm_ = math::moveTowards(rpm_, target, rate * dt);
    }
    rpm_ = math::clamp(rpm_, idleRpm_, limiterRpm_ * 1.02f);
    float drive = torqueAt(rpm_) * throttle;
    torque_ = clutchClosed && throttle <= 0.01f ? -frictionTorqueAt(rpm_) : drive;
    powerKw_ = torque_ * rpm_ * kRpmToRadPerSecond / 1000.0f;
    return coupled ? torque_ : 0.0f;
}

}  // namespace engine
