#pragma once
#include "engine/core/Scene.h"

// The whole game scene; once a drive starts, the truck is put 40 m short of map 1's first fuel station, facing
// along it, and rolled in at 8 m/s for 3.6 s, so its front stops past the entry and short of the pumps; then
// its tank is left with 20 litres.
void buildRoadScene(engine::Scene& scene);
