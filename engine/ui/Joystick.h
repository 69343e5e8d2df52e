#pragma once
// An on-screen stick: a finger pressed on it and dragged gives a horizontal and a vertical value in -1..1
// (inside the unit circle); letting go returns it to the centre.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component, public PointerHandler {
public:
    // Fraction of the half size the handle travels to reach a full value.
    float handleRange = 1;
    // Values below this length read as 0.
    float deadZone = 0;
    Ref<RectTransform> handle;

    float horizontal() const { return input_.x; }
    float vertical() const { return input_.y; }
    Vec2 direction() const { return input_; }

    uint32_t pointerEvents() const override { return pointer::Down | pointer::Up | pointer::Drag; }
    void onPointerDown(const PointerEventData& e) override { follow(e.position); }
    void onDrag(const PointerEventData& e) override { follow(e.position); }
    void onPointerUp(const PointerEventData&) override { release(); }
    void onDisable() override { release(); }

private:
    void follow(Vec2 screen);
    void release();

    Vec2 input_;
};

}  // namespace engine
