#pragma once
#include "engine/core/Scene.h"

// The two menu background cameras over a plain ground with coloured markers round a display spot: the tour
// of three poses with its fades, then the orbit camera round the spot (still for 3 s, then turning by itself),
// in turn: the tour from 0 to 6 s, the orbit from 6 to 15 s, and so on. A label names what is shown.
void buildMenuCamerasScene(engine::Scene& scene);

inline constexpr float kMenuCamerasTourSeconds = 6;
inline constexpr float kMenuCamerasOrbitSeconds = 9;
