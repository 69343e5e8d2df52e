#pragma once
// The horn, looping for as long as the input handler holds it.
#include "engine/vehicle/VehicleSoundComponent.h"

namespace engine {

class HornSound : public VehicleSoundComponent {
public:
    float baseVolume = 1;

    void update(const VehicleSoundFrame& frame) const { hold(frame.horn, baseVolume, 1, frame.muted); }
};

}  // namespace engine
