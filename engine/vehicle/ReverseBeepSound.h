#pragma once
// The reversing warning, looping while a reverse gear is in and the beep is enabled (every initialisation of
// the controller enables it).
#include "engine/vehicle/VehicleSoundComponent.h"

namespace engine {

class ReverseBeepSound : public VehicleSoundComponent {
public:
    bool enabled = false;
    float baseVolume = 1;

    void update(const VehicleSoundFrame& frame) const { hold(enabled && frame.reverse, baseVolume, 1, frame.muted); }
};

}  // namespace engine
