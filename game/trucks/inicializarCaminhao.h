#pragma once
// The vehicle controller's initialisation under the game's name: rigging calls it after the lights and the
// component linking, and the controller calls it again when it first becomes active, so its second part runs
// twice for a rigged truck (its first part, collecting the sub-systems, once).
#include "engine/vehicle/VehicleController.h"

namespace game {

inline void inicializarCaminhao(engine::VehicleController& vh) { vh.initialize(); }

}  // namespace game
