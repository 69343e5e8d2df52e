#pragma once
#include "engine/core/Scene.h"

// The real game scene with the driver on foot, made from the driver template the way the dealership drive makes
// it: once the main menu is up the menus go, the built-in truck stands at the world spawn point, the driver
// beside its cab with the on-foot rig on. `driver` then steps into the truck's entry point (2.5 s later: the
// enter button shows), presses the enter button 4 s later and the exit button 6 s after that; `clothesshop` puts
// the driver in front of the clothes shop's marker, walks it into the zone 3 s later and opens the shop's menu,
// and 2 s later browses to the next cap. Run them with a data folder holding a created profile.
void buildDriverScene(engine::Scene& scene);
void buildClothesShopScene(engine::Scene& scene);
