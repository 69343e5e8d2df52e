/*
 * Looks up the keys and pad buttons of a vehicle action and builds the stock table.
 */
#include "engine/vehicle/VehicleDeviceMap.h"

namespace engine {

// The scan stops at the first match, so a second entry for an action is ignored. The pointer leads
// into `bindings` and goes stale when that list changes.
const VehicleBinding* VehicleDeviceMap::find(VehicleAction action) const {
    for (const VehicleBinding& b : bindings)
        if (b.action == action) return &b;
    return nullptr;
}

VehicleDeviceMap VehicleDeviceMap::defaults() {
    using A = VehicleAction;
    VehicleDeviceMap m;
    m.bindings = {
        {A::Throttle, {Key::W, Key::Up}, {}},
        {A::Brake, {Key::S, Key::Down}, {}},
        {A::SteerLeft, {Key::A, Key::Left}, {13}},
        {A::SteerRight, {Key::D, Key::Right}, {14}},
        {A::Handbrake, {Key::Space}, {0}},
        {A::ShiftUp, {Key::LeftShift}, {10}},
        {A::ShiftDown, {Key::LeftControl}, {9}},
        {A::StartStop, {Key::I}, {6}},
        {A::Horn, {Key::H}, {1}},
        {A::LowBeam, {Key::L}, {3}},
        {A::LeftBlinker, {Key::Q}, {}},
        {A::RightBlinker, {Key::R}, {}},
        {A::Hazards, {Key::X}, {4}},
    };
    return m;
}

}  // namespace engine
