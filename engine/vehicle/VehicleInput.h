#pragma once
// The input handler of one vehicle: the values its devices (or code) write and the powertrain reads. Values set
// from code are clamped (throttle, brake, handbrake 0..1, steering -1..1); non-finite values are refused with a
// log line and the old value stays.
#include <cstdint>

#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

struct Time;

class VehicleInput : public VehicleSubsystem {
public:
    VehicleInput() : VehicleSubsystem(VehicleSubsystemKind::Input) {}

    // The clock that decides when a brake set by code lapses; the controller gives its engine's.
    void setClock(const Time* clock) { clock_ = clock; }

    float throttle() const { return throttle_; }
    void setThrottle(float value);
    float playerBrake() const { return brake_; }
    void setBrake(float value);
    float steering() const { return steering_; }
    void setSteering(float value);
    float handbrake() const { return handbrake_; }
    void setHandbrake(float value);

    // A brake set by code (an engine brake, say): it counts for the steps up to the next frame and lapses
    // unless set again. It never lowers the player's braking: the larger of the two counts.
    void setBrakeByCode(float value);
    float codeBrake() const;
    // The braking in force: the larger of the player's and the code's.
    float brake() const;
    // The player's throttle minus the player's brake.
    float vertical() const { return throttle_ - brake_; }

    // In reverse, with the swap on, the throttle brakes and the brake drives.
    bool swapInReverse = false;
    float effectiveThrottle(bool inReverse) const { return swapped(inReverse) ? brake() : throttle_; }
    float effectiveBrake(bool inReverse) const { return swapped(inReverse) ? throttle_ : brake(); }

    // One-shot requests, taken (and cleared) by the controller at its next fixed step.
    bool shiftUp = false;
    bool shiftDown = false;
    bool startStop = false;
    // Raised by a device or code, taken by the hitch and trailer modules at the next fixed step.
    bool trailerAttachDetach = false;
    bool horn = false;
    bool lowBeam = false;
    bool highBeam = false;
    bool leftBlinker = false;
    bool rightBlinker = false;
    bool hazardLights = false;
    // Whether this vehicle takes the scene's devices by itself (see VehicleDevices); switching it on claims them.
    bool autoSetup() const { return autoSetup_; }
    void setAutoSetup(bool on);

private:
    bool swapped(bool inReverse) const { return swapInReverse && inReverse; }
    static bool accept(float value, const char* what);

    const Time* clock_ = nullptr;
    float throttle_ = 0, brake_ = 0, steering_ = 0, handbrake_ = 0;
    float codeBrake_ = 0;
    int64_t codeBrakeFrame_ = -1;
    bool autoSetup_ = true;
};

}  // namespace engine
