#pragma once
// The game's texts on the vehicle layer's trailer hitch events, and the trailer module's attach-now under the
// game's name. The layer keeps English names and writes no texts of its own.
#include "engine/vehicle/VehicleController.h"

namespace game {

class HitchModuleTexts {
public:
    // Subscribes the three log lines to the vehicle's hitch module; call before the vehicle starts (the
    // initialised event fires at its start). Calling again does not log twice.
    static void watch(engine::VehicleController& truck);
};

// The hitch in range attaches this trailer at once; nothing when none is. Nothing in the game calls it.
inline bool obrigarAttachment(engine::VehicleController& trailer) {
    return trailer.modules().trailer && trailer.modules().trailer->attachNow(trailer);
}

}  // namespace game
