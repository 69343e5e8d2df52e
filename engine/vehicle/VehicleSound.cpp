/*
 * Gathers the vehicle's state into one frame of values per update and hands that same frame to the
 * five sounds, so they agree on engine, horn and gear. Clips have to be in place before
 * makeSources(), since a component without one gets no source there.
 */
#include "engine/vehicle/VehicleSound.h"

#include "engine/core/Math.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void VehicleSound::configure(const VehicleSoundSettings& settings) {
    // The assignment below overwrites the source references along with the values, so the old ones
    // are saved here and put back after it.
    VehicleSoundSettings before = *this;
    static_cast<VehicleSoundSettings&>(*this) = settings;
    engineRunning.keepSource(before.engineRunning);
    engineStartStop.keepSource(before.engineStartStop);
    engineFan.keepSource(before.engineFan);
    horn.keepSource(before.horn);
    reverseBeep.keepSource(before.reverseBeep);
}

void VehicleSound::makeSources(GameObject& vehicle) {
    engineRunning.makeSource(vehicle, kEngineRunningName, true);
    engineStartStop.makeSource(vehicle, kEngineStartStopName, false);
    engineFan.makeSource(vehicle, kEngineFanName, true);
    horn.makeSource(vehicle, kHornName, true);
    reverseBeep.makeSource(vehicle, kReverseBeepName, true);
}

void VehicleSound::update(const VehicleController& vc, float dt) {
    const CombustionEngine& e = vc.powertrain().engine;
    VehicleSoundFrame f;
    f.dt = dt;
    f.running = e.present() && vc.engineRunning();
    f.ignition = e.present() && vc.ignition();
    float span = e.limiterRpm() - e.idleRpm();
    // With idle at 800 and the limiter at 6000, 3400 rpm gives 0.5; the span check prevents a
    // division by zero when both are equal.
    f.rpm = f.running && span > 0 ? math::clamp01((vc.engineRpm() - e.idleRpm()) / span) : 0;
    f.load = f.running && e.peakTorque() > 0 ? math::clamp01(e.torque() / e.peakTorque()) : 0;
    f.horn = vc.input().enabled() && vc.input().horn;
    f.reverse = vc.inReverse();
    f.muted = muted();
    engineRunning.update(f);
    engineStartStop.update(f);
    engineFan.update(f);
    horn.update(f);
    reverseBeep.update(f);
}

}  // namespace engine
