#pragma once
// A free-flying camera on two on-screen joysticks: one moves it along its own forward and right, the other turns
// it. The turn is in degrees per frame (not scaled by the frame time); the pitch stays within ±80°.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

namespace game {

class FlyCamAndroid : public engine::Component {
public:
    static constexpr float kMaxPitch = 80;  // degrees

    engine::Ref<engine::Joystick> moveJoystick;
    engine::Ref<engine::Joystick> lookJoystick;
    float moveSpeed = 5;  // metres per second at a full stick
    float lookSpeed = 2;  // degrees per frame at a full stick

    void awake() override;
    void update() override;
    // One frame with the sticks at these values (horizontal, vertical).
    void step(engine::Vec2 move, engine::Vec2 look, float dt);

private:
    float pitch = 0;  // degrees
    float yaw = 0;
};

}  // namespace game
