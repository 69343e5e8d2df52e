#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

// The scene's sky material, unlike the render settings' own sky colour, so a picture shows which one is drawn.
inline constexpr engine::Color kSettingsSceneSky{0.62f, 0.80f, 0.96f, 1};

// The settings panels over a small world they act on: a road with a truck seen from behind under the sun, a
// slanted bar for the edges anti-aliasing smooths, traffic with no lanes, and the on-screen steering wheel and
// arrows. The panel opens with the "Opções" button in the top right.
void buildSettingsTestScene(engine::Scene& scene);
