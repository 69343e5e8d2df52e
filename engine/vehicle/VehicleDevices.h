#pragma once
// The scene's keyboard, gamepad and on-screen controls (MobileInput), written into the input handler of the vehicle
// that holds them. A vehicle with an engine and automatic set-up on claims them when its controller initialises and
// when its automatic set-up is switched on, so the newest such vehicle drives; one without an engine or with the switch
// off never does, and switching it off leaves the devices with nobody. A vehicle that loses them is left with every
// control released and the handbrake on, so it does not drive on by itself. A scene with on-screen controls but without
// this component gets one at the first claim; a scene with neither has no vehicle reading devices.
//
// The keyboard and gamepad drive only while the scene's on-screen controls are shown (or where the scene has
// none): with them hidden every control reads released with the handbrake on. Held controls of the devices and
// the screen add up (the larger counts; keys and the pad steer before the screen).
//
// Each frame: held controls give exactly 0 or 1 (the triggers and stick their travel beyond the dead zone),
// shift, start/stop and attach/detach presses raise the one-shot requests, and the lamp switches toggle on a
// press (a blinker switched on puts the other off). While a text field has the focus every key and pad control
// reads released and their presses are ignored (the on-screen controls still act).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/MobileInput.h"
#include "engine/vehicle/VehicleDeviceMap.h"

namespace engine {

class VehicleController;
class VehicleInput;

class VehicleDevices : public Component {
public:
    VehicleDeviceMap map = VehicleDeviceMap::defaults();

    VehicleController* driven() const;
    // The scene's on-screen controls; null where it has none.
    MobileInput* mobileInput() const { return mobile_.get(); }
    // Makes `mobile` the on-screen controls of the scene's devices (made when the scene has none); devices that
    // drive no vehicle yet go to the newest initialised one that may take them.
    static void adopt(MobileInput& mobile);
    // The scene's devices go to the vehicle when it may take them; false otherwise (or without devices).
    static bool claim(VehicleController& vehicle);
    static bool mayDrive(const VehicleController& vehicle);

    void update() override;

private:
    void read(const Input& in, VehicleInput& v) const;
    void readScreen(const Input& in, const MobileInput& m, VehicleInput& v) const;
    static void release(VehicleInput& v);
    bool held(const Input& in, VehicleAction a) const;
    bool pressed(const Input& in, VehicleAction a) const;
    float axis(const Input& in, int index) const;

    Ref<VehicleController> driven_;
    Ref<MobileInput> mobile_;
};

}  // namespace engine
