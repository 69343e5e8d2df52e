/*
 * Feeds hold the running state and a pitch that follows rpm.
 */
#include "engine/vehicle/EngineFanSound.h"

namespace engine {

void EngineFanSound::update(const VehicleSoundFrame& f) const {
    hold(f.running, baseVolume, basePitch + pitchRange * f.rpm, f.muted);
}

}  // namespace engine
