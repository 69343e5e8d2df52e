#include "engine/vehicle/VehicleInput.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleDevices.h"
#include "engine/vehicle/VehicleValue.h"

namespace engine {

bool VehicleInput::accept(float value, const char* what) { return acceptVehicleValue(value, "VehicleInput", what); }

void VehicleInput::setThrottle(float value) {
    if (accept(value, "throttle")) throttle_ = math::clamp01(value);
}

void VehicleInput::setBrake(float value) {
    if (accept(value, "brake")) brake_ = math::clamp01(value);
}

void VehicleInput::setSteering(float value) {
    if (accept(value, "steering")) steering_ = math::clamp(value, -1.0f, 1.0f);
}

void VehicleInput::setHandbrake(float value) {
    if (accept(value, "handbrake")) handbrake_ = math::clamp01(value);
}

void VehicleInput::setBrakeByCode(float value) {
    if (!accept(value, "brake")) return;
    codeBrake_ = math::clamp01(value);
    codeBrakeFrame_ = clock_ ? clock_->frameCount : 0;
}

// Set in frame N, it holds for the rest of frame N and the fixed steps of frame N + 1 (which run before that
// frame's updates could set it again).
float VehicleInput::codeBrake() const {
    if (codeBrakeFrame_ < 0) return 0;
    if (!clock_) return codeBrake_;
    int64_t age = clock_->frameCount - codeBrakeFrame_;
    bool live = age == 0 || (age == 1 && clock_->inFixedStep);
    return live ? codeBrake_ : 0;
}

void VehicleInput::setAutoSetup(bool on) {
    bool switchedOn = on && !autoSetup_;
    autoSetup_ = on;
    if (switchedOn && controller()) VehicleDevices::claim(*controller());
}

float VehicleInput::brake() const { return std::max(brake_, codeBrake()); }

}  // namespace engine
