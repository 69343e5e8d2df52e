#pragma once
// An on-screen steering wheel. A finger pressed on it turns it by the angle the finger sweeps about the wheel's
// centre (so it can be wound past half a turn); let go, it turns back to the centre at returnSpeed. The wheel's
// own rectangle is drawn turned. A stick (Joystick) reads a position, not a swept angle, hence a widget of its own.
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class SteeringWheel : public Component, public PointerHandler {
public:
    float maxAngle = 180;     // degrees turned for a full value
    float returnSpeed = 540;  // degrees a second, back to the centre once let go

    // -1 turned fully left (anticlockwise) to 1 fully right.
    float value() const { return maxAngle > 0 ? angle_ / maxAngle : 0.0f; }
    // Degrees clockwise from the centre.
    float angle() const { return angle_; }
    bool held() const { return held_; }

    uint32_t pointerEvents() const override { return pointer::Down | pointer::Up | pointer::Drag; }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData&) override { held_ = false; }
    void onDisable() override;
    void update() override;

private:
    // Degrees anticlockwise of `screen` about the centre; false at the very centre, where it has no direction.
    bool bearing(Vec2 screen, float& degrees) const;
    void turnTo(float angle);

    float angle_ = 0;
    float lastBearing_ = 0;
    bool held_ = false;
    bool aimed_ = false;  // lastBearing_ holds a direction
};

}  // namespace engine
