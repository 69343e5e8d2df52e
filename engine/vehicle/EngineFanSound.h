#pragma once
// The cooling fan's loop while the engine runs, its pitch basePitch + pitchRange × rpm (0 at idle, 1 at the
// limiter).
#include "engine/vehicle/VehicleSoundComponent.h"

namespace engine {

class EngineFanSound : public VehicleSoundComponent {
public:
    float baseVolume = 0.05f;
    float basePitch = 1;
    float pitchRange = 0.5f;

    void update(const VehicleSoundFrame& frame) const;
};

}  // namespace engine
