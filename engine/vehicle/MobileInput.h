#pragma once
// The scene's on-screen driving controls (one per scene), read by VehicleDevices for the vehicle that holds the
// devices. Steering comes from one of three places, chosen at run time: the on-screen steering wheel, the two arrow
// buttons (held: full lock that way) or the device's tilt about the screen's up axis (Input::gravity; in proportion to
// the angle, full lock at tiltRange degrees to either side; level reads straight ahead). The widgets are the scene's;
// the game shows and hides the wheel and the arrows to match the steering type.
//
// The pedals, handbrake and horn act while a finger holds them (pointer down to pointer up); gear up and down,
// start/stop, lights and hazards act once per press, within the frame of the press. While the object is hidden
// every control reads released with the handbrake on, and VehicleDevices keeps the keyboard and gamepad quiet too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class EventTrigger;
class Input;
class SteeringWheel;

enum class SteeringType { SteeringWheel, Arrows, Tilt };

class MobileInput : public Component {
public:
    Ref<SteeringWheel> steeringWheel;
    Ref<EventTrigger> leftArrow, rightArrow;
    Ref<EventTrigger> throttlePedal, brakePedal, handbrakeButton, hornButton;
    Ref<EventTrigger> gearUpButton, gearDownButton, startStopButton, lightsButton, hazardsButton;
    float tiltRange = 30;  // degrees

    SteeringType steeringType() const { return steeringType_; }
    void setSteeringType(SteeringType type) { steeringType_ = type; }

    bool shown() const;
    // 0 or 1 each.
    float throttle() const { return shown() && throttle_ ? 1.0f : 0.0f; }
    float brake() const { return shown() && brake_ ? 1.0f : 0.0f; }
    float handbrake() const { return !shown() || handbrake_ ? 1.0f : 0.0f; }
    bool horn() const { return shown() && horn_; }
    // -1 full left to 1 full right, from the chosen steering type.
    float steering(const Input& input) const;

    // This frame's presses.
    bool gearUpPressed() const { return shown() && gearUp_; }
    bool gearDownPressed() const { return shown() && gearDown_; }
    bool startStopPressed() const { return shown() && startStop_; }
    bool lightsPressed() const { return shown() && lights_; }
    bool hazardsPressed() const { return shown() && hazards_; }

    // Hooks the buttons given so far (start does it too); a button is hooked once.
    void connect();
    void awake() override;
    void start() override { connect(); }
    void lateUpdate() override;
    void onDisable() override;

private:
    void hold(Ref<EventTrigger>& button, bool& flag);
    void press(Ref<EventTrigger>& button, bool& flag);
    bool hooked(const EventTrigger* button) const;

    SteeringType steeringType_ = SteeringType::SteeringWheel;
    bool throttle_ = false, brake_ = false, handbrake_ = false, horn_ = false, left_ = false, right_ = false;
    bool gearUp_ = false, gearDown_ = false, startStop_ = false, lights_ = false, hazards_ = false;
    std::vector<const EventTrigger*> hooked_;
};

}  // namespace engine
