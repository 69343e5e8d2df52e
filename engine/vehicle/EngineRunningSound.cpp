/*
 * Works out target volume, pitch and distortion from rpm and load, eases the stored values towards
 * them and applies those to the loop.
 */
#include "engine/vehicle/EngineRunningSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

namespace engine {

void EngineRunningSound::update(const VehicleSoundFrame& f) {
    float volume = math::clamp01(baseVolume + volumeRange * 0.5f * (f.rpm + f.load));
    float pitch = 1 + pitchOffset + pitchRange * f.rpm;
    float distortion = math::clamp01(maxDistortion * f.load);
    // Capped at 1 so a long step cannot overshoot; dt 0.02 with smoothing 0.1 closes a fifth of
    // the gap.
    float k = smoothing > 0 ? std::min(1.0f, f.dt / smoothing) : 1.0f;
    volume_ += (volume - volume_) * k;
    pitch_ += (pitch - pitch_) * k;
    distortion_ += (distortion - distortion_) * k;
    hold(f.running, volume_, pitch_, f.muted);
    if (AudioSource* s = source()) s->setDistortion(distortion_);
}

}  // namespace engine
