#pragma once
#include "engine/core/Scene.h"

// The real game scene with a camera, a sun and a floor at the dealership's display spot (the game scene has
// none of them yet), and a player's presses played in: once the main menu is up, the dealership button, then
// the first three truck cards five seconds apart, so each built-in truck stands rigged on the spot in turn.
// Run it with a data folder holding a created profile.
void buildShowroomScene(engine::Scene& scene);
