/*
 * Merges the keyboard, gamepad and on-screen controls into the input of the one vehicle held in
 * driven_. The link is made from either side: claim when a vehicle asks, adopt when on-screen
 * controls turn up. update then checks the link each frame and writes the devices first and the
 * screen second, since readScreen combines its values with what read has just stored. Held values
 * are overwritten each frame, while one-shot requests are only raised here, so a press waits for
 * the fixed step that takes it.
 */
#include "engine/vehicle/VehicleDevices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

// Checks mayDrive again, so a vehicle that has just lost its right to drive reads as null even
// before update lets go of it.
VehicleController* VehicleDevices::driven() const {
    VehicleController* vc = driven_.get();
    return vc && mayDrive(*vc) ? vc : nullptr;
}

bool VehicleDevices::mayDrive(const VehicleController& vc) {
    return vc.powertrain().engine.present() && vc.input().autoSetup();
}

void VehicleDevices::adopt(MobileInput& mobile) {
    Scene& scene = mobile.scene();
    auto* devices = scene.findObjectOfType<VehicleDevices>();
    if (!devices) devices = scene.createObject("VehicleDevices")->addComponent<VehicleDevices>();
    devices->mobile_ = &mobile;
    // Devices that already hold a vehicle keep it; just their on-screen controls have been
    // replaced.
    if (devices->driven_) return;
    // Controls that come after the vehicles go to the newest one that may take them (the last in scene order).
    auto vehicles = scene.findObjectsOfType<VehicleController>();
    for (auto it = vehicles.rbegin(); it != vehicles.rend(); ++it)
        if ((*it)->initialized() && mayDrive(**it)) {
            devices->driven_ = *it;
            return;
        }
}

bool VehicleDevices::claim(VehicleController& vehicle) {
    if (!mayDrive(vehicle)) return false;
    Scene& scene = vehicle.scene();
    auto* found = scene.findObjectOfType<VehicleDevices>();
    auto* mobile = scene.findObjectOfType<MobileInput>(true);
    if (!found && !mobile) return false;
    if (!found) found = scene.createObject("VehicleDevices")->addComponent<VehicleDevices>();
    VehicleDevices& devices = *found;
    if (!devices.mobile_) devices.mobile_ = mobile;
    // A repeated claim by the same vehicle must not release it, or its throttle would drop and its
    // handbrake come on in mid-drive.
    if (VehicleController* old = devices.driven_.get(); old && old != &vehicle) release(old->input());
    devices.driven_ = &vehicle;
    return true;
}

void VehicleDevices::update() {
    VehicleController* vc = driven_.get();
    // The release happens once. After the reset nothing here writes to that input, so code can set
    // its controls without being overwritten.
    if (vc && !mayDrive(*vc)) {
        release(vc->input());
        driven_.reset();
        return;
    }
    if (!vc) return;
    const MobileInput* m = mobile_.get();
    if (m && !m->shown()) return release(vc->input());
    read(engine().input(), vc->input());
    if (m) readScreen(engine().input(), *m, vc->input());
}

// Relies on read having run in this frame: a trigger at 0.3 and a screen pedal at 0.8 give 0.8.
// The brake is compared with playerBrake, not brake(), so that a brake set by code does not leak
// into the player's share.
void VehicleDevices::readScreen(const Input& in, const MobileInput& m, VehicleInput& v) const {
    v.setThrottle(std::max(v.throttle(), m.throttle()));
    v.setBrake(std::max(v.playerBrake(), m.brake()));
    if (v.steering() == 0) v.setSteering(m.steering(in));
    v.setHandbrake(std::max(v.handbrake(), m.handbrake()));
    v.horn = v.horn || m.horn();
    v.shiftUp = v.shiftUp || m.gearUpPressed();
    v.shiftDown = v.shiftDown || m.gearDownPressed();
    v.startStop = v.startStop || m.startStopPressed();
    if (m.lightsPressed()) v.lowBeam = !v.lowBeam;
    if (m.hazardsPressed()) v.hazardLights = !v.hazardLights;
}

// The lamp switches are not touched, so lights that were on stay on.
void VehicleDevices::release(VehicleInput& v) {
    v.setThrottle(0);
    v.setBrake(0);
    v.setSteering(0);
    v.setHandbrake(1);
    v.horn = false;
}

bool VehicleDevices::held(const Input& in, VehicleAction a) const {
    const VehicleBinding* b = map.find(a);
    if (!b) return false;
    return std::any_of(b->keys.begin(), b->keys.end(), [&](Key k) { return in.getKey(k); }) ||
           std::any_of(b->padButtons.begin(), b->padButtons.end(), [&](int p) { return in.getGamepadButton(p); });
}

// The counterpart of held for toggles and one-shot requests, where a key held down would otherwise
// act again in each frame.
bool VehicleDevices::pressed(const Input& in, VehicleAction a) const {
    const VehicleBinding* b = map.find(a);
    if (!b) return false;
    return std::any_of(b->keys.begin(), b->keys.end(), [&](Key k) { return in.getKeyDown(k); }) ||
           std::any_of(b->padButtons.begin(), b->padButtons.end(), [&](int p) { return in.getGamepadButtonDown(p); });
}

// Rescales what lies beyond the dead zone so that the output grows from 0 instead of jumping at
// its edge: with 0.15, a reading of 0.575 gives 0.425 / 0.85 = 0.5, and the sign is kept. The
// clamp to 0.95 keeps the divisor above zero, and a non-finite reading counts as 0.
float VehicleDevices::axis(const Input& in, int index) const {
    float v = in.gamepadAxis(index);
    float dz = std::clamp(map.deadZone, 0.0f, 0.95f);
    if (!std::isfinite(v) || std::fabs(v) <= dz) return 0;
    return std::copysign((std::fabs(v) - dz) / (1 - dz), v);
}

void VehicleDevices::read(const Input& in, VehicleInput& v) const {
    using A = VehicleAction;
    bool quiet = in.textFieldFocused();
    auto on = [&](A a) { return !quiet && held(in, a); };
    auto press = [&](A a) { return !quiet && pressed(in, a); };
    v.setThrottle(on(A::Throttle) ? 1.0f : quiet ? 0 : std::max(0.0f, axis(in, map.throttleAxis)));
    v.setBrake(on(A::Brake) ? 1.0f : quiet ? 0 : std::max(0.0f, axis(in, map.brakeAxis)));
    // Left and right held together cancel to 0, and the stick then decides.
    float keys = (on(A::SteerRight) ? 1.0f : 0.0f) - (on(A::SteerLeft) ? 1.0f : 0.0f);
    v.setSteering(keys != 0 || quiet ? keys : axis(in, map.steerAxis));
    v.setHandbrake(on(A::Handbrake) ? 1.0f : 0.0f);
    v.horn = on(A::Horn);
    // Combined with the old value because several frames may pass before a fixed step; a plain
    // assignment would lose the press in the next frame.
    v.shiftUp = v.shiftUp || press(A::ShiftUp);
    v.shiftDown = v.shiftDown || press(A::ShiftDown);
    v.startStop = v.startStop || press(A::StartStop);
    v.trailerAttachDetach = v.trailerAttachDetach || press(A::AttachDetach);
    if (press(A::LowBeam)) v.lowBeam = !v.lowBeam;
    if (press(A::Hazards)) v.hazardLights = !v.hazardLights;
    if (press(A::LeftBlinker)) {
        v.leftBlinker = !v.leftBlinker;
        v.rightBlinker = false;
    }
    if (press(A::RightBlinker)) {
        v.rightBlinker = !v.rightBlinker;
        v.leftBlinker = false;
    }
}

}  // namespace engine
