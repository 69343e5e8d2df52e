/*
 * Triggers the sound whenever ignition differs from the value stored last update.
 */
#include "engine/vehicle/EngineStartStopSound.h"

namespace engine {

void EngineStartStopSound::update(const VehicleSoundFrame& f) {
    if (f.ignition != ignition_) trigger(baseVolume, pitch, f.muted);
    ignition_ = f.ignition;
}

}  // namespace engine
