/*
 * Turns the wheel by the change in the finger's bearing about the centre, with the last bearing
 * kept between events. While the wheel is held, drags drive the angle; otherwise update() brings
 * it back to 0. Changes of the angle go through turnTo(), which applies the limit and rotates the
 * rectangle.
 */
#include "engine/ui/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// The finger must be this far (pixels) from the centre to give a direction.
constexpr float kCentreRadius = 4;

}  // namespace

bool SteeringWheel::bearing(Vec2 screen, float& degrees) const {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return false;
    Vec2 d = screen - rt->screenRect().center();
    if (d.length() < kCentreRadius) return false;
    degrees = std::atan2(d.y, d.x) * kRad2Deg;
    return true;
}

void SteeringWheel::onPointerDown(const PointerEventData& e) {
    held_ = true;
    aimed_ = bearing(e.position, lastBearing_);
}

void SteeringWheel::onDrag(const PointerEventData& e) {
    if (!held_) return;
    float now = 0;
    if (!bearing(e.position, now)) return;
    if (aimed_) {
        // Takes the short way across the seam at 180 degrees: from 170 to -170 the difference is
        // -340, which becomes 20.
        float swept = std::remainder(now - lastBearing_, 360.0f);
        turnTo(angle_ - swept);  // an anticlockwise sweep turns left
    }
    // Kept even when turnTo() stopped at the limit, so sweeping the other way turns the wheel back
    // at once.
    lastBearing_ = now;
    aimed_ = true;
}

void SteeringWheel::onDisable() {
    held_ = false;
    turnTo(0);
}

void SteeringWheel::update() {
    if (held_ || angle_ == 0) return;
    float step = std::max(0.0f, returnSpeed) * engine().time().unscaledDeltaTime;
    turnTo(angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step));
}

void SteeringWheel::turnTo(float angle) {
    float limit = std::max(0.0f, maxAngle);
    angle_ = std::clamp(angle, -limit, limit);
    if (auto* rt = getComponent<RectTransform>()) rt->setRotation(-angle_);
}

}  // namespace engine
