#pragma once
#include "engine/core/Scene.h"

// The whole game scene on a first run: the profile is created as soon as its menu opens, and once the first
// drive's truck stands at the world spawn point a route holder of map 1 guides it to a delivery point while a
// script drives it along the route, so the driving HUD's minimap shows the icon, the line and its shortening.
void buildMinimapScene(engine::Scene& scene);
