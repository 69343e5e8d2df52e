#pragma once
#include "engine/core/Scene.h"

// The game's trailer hitch on its own: the built-in tractor standing with its fifth wheel under the kingpin of
// the built-in trailer rigged by ConfigureTrailer, the fifth wheel's ConectarTrailer with a coupling button, and
// a scripted drive (TrailerSceneDrive): the button is pressed at 1.5 s, then the truck drives ahead and the
// trailer's following is logged.
void buildTrailerScene(engine::Scene& scene);
