#pragma once
// The sound components of a vehicle with their values and clips, as a preset gives them.
#include "engine/vehicle/EngineFanSound.h"
#include "engine/vehicle/EngineRunningSound.h"
#include "engine/vehicle/EngineStartStopSound.h"
#include "engine/vehicle/HornSound.h"
#include "engine/vehicle/ReverseBeepSound.h"

namespace engine {

struct VehicleSoundSettings {
    EngineRunningSound engineRunning;
    EngineStartStopSound engineStartStop;
    EngineFanSound engineFan;
    HornSound horn;
    ReverseBeepSound reverseBeep;
};

}  // namespace engine
