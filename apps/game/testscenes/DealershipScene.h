#pragma once
#include "engine/core/Scene.h"

// The real game scene, with a player's presses played in: once the main menu is up, the dealership button, and
// once the catalogue is open, the last truck card. Run it with a data folder holding a created profile and a
// truck mod to see that truck's card, name, price and preview.
void buildDealershipScene(engine::Scene& scene);

// The real game scene with the import menu opened and the first map card pressed; once the map is set up the
// menus close and a camera looks at it from above.
void buildMapVisitScene(engine::Scene& scene);
