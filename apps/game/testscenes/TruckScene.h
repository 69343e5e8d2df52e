#pragma once
#include "engine/core/Scene.h"
#include "engine/core/Math.h"

// The built-in truck at the origin, lit by a directional light from above and behind the camera, seen by the
// main camera from the front left under a plain sky. The screenshot test looks where the camera looks.
void buildTruckScene(engine::Scene& scene);

inline constexpr engine::Vec3 kTruckSceneCameraPosition{-9, 5, 12};
inline constexpr engine::Vec3 kTruckSceneLookAt{0, 1.5f, 0};
inline constexpr float kTruckSceneFieldOfView = 45;  // degrees, vertical
inline constexpr engine::Color kTruckSceneSky{0.2f, 0.4f, 0.9f, 1};
