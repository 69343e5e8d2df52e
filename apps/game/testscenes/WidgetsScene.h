#pragma once
#include "engine/core/Scene.h"

// A panel of a known colour at a known place, a button with accented text and a picture, on a 1280 x 720
// canvas. The screenshot test checks the panel: 400 x 200 pixels at (40, 40) from the bottom left, colour
// kWidgetsPanelColor.
void buildWidgetsScene(engine::Scene& scene);

inline constexpr unsigned char kWidgetsPanelColor[3] = {204, 51, 51};
