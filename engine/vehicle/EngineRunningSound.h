#pragma once
// The running engine's loop, while the engine runs. Volume rises from baseVolume by volumeRange with the mean
// of rpm and load; pitch is 1 + pitchOffset + pitchRange × rpm (rpm 0 at idle, 1 at the limiter); distortion
// is maxDistortion × load. Smoothing is the time (seconds) the sound takes to follow; 0 follows at once.
#include "engine/vehicle/VehicleSoundComponent.h"

namespace engine {

class EngineRunningSound : public VehicleSoundComponent {
public:
    float baseVolume = 0.5f;
    float volumeRange = 0.5f;
    float maxDistortion = 0;
    float pitchRange = 1.2f;
    float pitchOffset = 0;
    float smoothing = 0;

    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    float distortion() const { return distortion_; }

    void update(const VehicleSoundFrame& frame);

private:
    float volume_ = 0, pitch_ = 1, distortion_ = 0;
};

}  // namespace engine
