#pragma once
// The game's wiring of the weather system's own menu: its controls are found in the scene by their object
// names, given the menu's handlers, and the menu's panel is hidden.
#include "engine/sky/WeatherMenu.h"

namespace game {

// A control whose named object is missing (or lacks its widget) is skipped.
void incializarBotoesNimbrava(engine::WeatherMenu& menu);

}  // namespace game
