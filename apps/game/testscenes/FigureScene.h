#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

// The stock figure from the content folder walking on the spot at the origin (facing +Z), its animator in the
// "Walk" state from the first frame, so the clip's time is the game's time. Seen from its right side (+X) by the
// main camera under a plain sky, lit from the camera's side; nothing else is drawn.
void buildFigureScene(engine::Scene& scene);
// The stock figure from the content folder, built at the scene root under `name`; null (logged) without it.
engine::GameObject* loadStockFigure(engine::Scene& scene, const std::string& name);

inline constexpr engine::Vec3 kFigureSceneCameraPosition{4, 0.9f, 0};
inline constexpr engine::Vec3 kFigureSceneLookAt{0, 0.9f, 0};
inline constexpr float kFigureSceneFieldOfView = 30;  // degrees, vertical
inline constexpr engine::Color kFigureSceneSky{0.55f, 0.7f, 0.85f, 1};
