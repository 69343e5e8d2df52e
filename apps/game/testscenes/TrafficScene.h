#pragma once
#include "engine/core/Scene.h"

// The traffic layer on its own: a generated grid of two-way roads with junctions, thirty cars spawned from plain
// box templates that carry a day and a night body, and a box standing in one lane as a parked truck.
void buildTrafficScene(engine::Scene& scene);
