#pragma once
#include "engine/core/Scene.h"

// The real game scene with the dealership's truck put in the workshop zone as the first drive puts it in the
// world: menus away, driving HUD and camera on, the truck bound to the HUD. The zone then opens the workshop
// menu; the rest is the player's (or a window test's clicks).
void buildWorkshopTestScene(engine::Scene& scene);
