/*
 * Turns on-screen buttons, a steering wheel or the device's tilt into driving input. connect
 * attaches listeners that write straight into the flags: held controls follow pointer down and up,
 * while pressed ones stay set until lateUpdate clears them. Steering is worked out on request from
 * the selected steering type.
 */
#include "engine/vehicle/MobileInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/vehicle/VehicleDevices.h"

namespace engine {

bool MobileInput::shown() const { return gameObject().activeInHierarchy(); }

float MobileInput::steering(const Input& input) const {
    if (!shown()) return 0;
    switch (steeringType_) {
        case SteeringType::SteeringWheel: {
            const SteeringWheel* wheel = steeringWheel.get();
            return wheel ? std::clamp(wheel->value(), -1.0f, 1.0f) : 0.0f;
        }
        // Both arrows held cancel out to 0.
        case SteeringType::Arrows: return (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
        case SteeringType::Tilt: {
            // Gravity leans towards the side tipped down: +x when the right edge goes down.
            float tipped = std::asin(std::clamp(input.gravity().x, -1.0f, 1.0f)) * kRad2Deg;
            // Full lock comes at tiltRange degrees: a range of 30 with the device tipped 15 gives
            // 0.5. Keeping the range at 1 or more avoids dividing by zero.
            return std::clamp(tipped / std::clamp(tiltRange, 1.0f, 90.0f), -1.0f, 1.0f);
        }
    }
    return 0;
}

// Compares addresses only, so the stored pointers are not dereferenced here.
bool MobileInput::hooked(const EventTrigger* button) const {
    return std::find(hooked_.begin(), hooked_.end(), button) != hooked_.end();
}

// The listeners keep a reference to `flag`, so it must be a member that lives as long as they do.
// An unassigned button is skipped and can be hooked by a later connect.
void MobileInput::hold(Ref<EventTrigger>& button, bool& flag) {
    EventTrigger* b = button.get();
    if (!b || hooked(b)) return;
    hooked_.push_back(b);
    b->addListener(EventTriggerType::PointerDown, *this, [&flag](const PointerEventData&) { flag = true; });
    b->addListener(EventTriggerType::PointerUp, *this, [&flag](const PointerEventData&) { flag = false; });
}

void MobileInput::press(Ref<EventTrigger>& button, bool& flag) {
    EventTrigger* b = button.get();
    if (!b || hooked(b)) return;
    hooked_.push_back(b);
    b->addListener(EventTriggerType::PointerDown, *this, [&flag](const PointerEventData&) { flag = true; });
}

// Repeated calls add no second listener. hooked_ is shared by hold and press, so a trigger
// assigned to two controls serves only the first in this order.
void MobileInput::connect() {
    hold(leftArrow, left_);
    hold(rightArrow, right_);
    hold(throttlePedal, throttle_);
    hold(brakePedal, brake_);
    hold(handbrakeButton, handbrake_);
    hold(hornButton, horn_);
    press(gearUpButton, gearUp_);
    press(gearDownButton, gearDown_);
    press(startStopButton, startStop_);
    press(lightsButton, lights_);
    press(hazardsButton, hazards_);
}

void MobileInput::awake() { VehicleDevices::adopt(*this); }

// A press has to be read before this runs, or it is lost.
void MobileInput::lateUpdate() { gearUp_ = gearDown_ = startStop_ = lights_ = hazards_ = false; }

// Hidden, no finger can lift off a button: what was held is let go.
void MobileInput::onDisable() {
    throttle_ = brake_ = handbrake_ = horn_ = left_ = right_ = false;
    lateUpdate();
}

}  // namespace engine
