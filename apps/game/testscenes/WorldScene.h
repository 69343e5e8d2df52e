#pragma once
#include "engine/core/Scene.h"

// The world part of the game scene (map 1 shown) with the built-in truck at the world spawn point, seen from
// behind and above it into the job yard under a plain sky.
void buildWorldScene(engine::Scene& scene);
