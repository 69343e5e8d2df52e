#pragma once
// Which keys and gamepad controls drive a vehicle. Gamepad numbers are the window's game-controller numbers
// (buttons: 0 A, 1 B, 2 X, 3 Y, 4 back, 6 start, 9 and 10 the shoulders, 11 to 14 the pad up, down, left,
// right; axes: 0 the left stick across, 4 and 5 the left and right triggers, 0..1).
#include <vector>

#include "engine/core/Input.h"

namespace engine {

enum class VehicleAction {
    Throttle, Brake, SteerLeft, SteerRight, Handbrake, ShiftUp, ShiftDown, StartStop, Horn, LowBeam,
    LeftBlinker, RightBlinker, Hazards, AttachDetach
};

struct VehicleBinding {
    VehicleAction action;
    std::vector<Key> keys;
    std::vector<int> padButtons;
};

struct VehicleDeviceMap {
    std::vector<VehicleBinding> bindings;
    int steerAxis = 0;
    int throttleAxis = 5;
    int brakeAxis = 4;
    float deadZone = 0.15f;  // of an axis's travel

    // The binding of an action, or null when it has none.
    const VehicleBinding* find(VehicleAction action) const;

    // Arrows or W A S D, Space the handbrake, shifts on Left Shift and Left Control, I the ignition, H the horn,
    // L the low beam, Q and R the blinkers, X the hazards; no attach/detach. E, O, P and Y stay the game's.
    static VehicleDeviceMap defaults();
};

}  // namespace engine
