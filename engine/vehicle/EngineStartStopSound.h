#pragma once
// Played once when the engine's ignition comes on (the starter turns) and once when it goes off.
#include "engine/vehicle/VehicleSoundComponent.h"

namespace engine {

class EngineStartStopSound : public VehicleSoundComponent {
public:
    float baseVolume = 0.2f;
    float pitch = 1;

    void update(const VehicleSoundFrame& frame);

private:
    bool ignition_ = false;
};

}  // namespace engine
