#pragma once
#include "engine/core/Scene.h"

// The whole game scene; once a drive starts, the truck is put 40 m short of map 1's first fuel station, facing
// along it, so a short drive takes it in.
void buildRoadScene(engine::Scene& scene);
