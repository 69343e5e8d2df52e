#pragma once
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

// A character on foot in a small level (ground, a box, a low step, a ramp and a wall), walked with the on-screen
// joysticks or W A S D, Space, Shift and the mouse's right button, and seen through the camera rig from
// behind at 4 m. Its figure, the stock figure from the content folder, is the object named kOnFootFigure under
// the character, with an animator the controller feeds ("Speed", "Grounded").
void buildOnFootScene(engine::Scene& scene);

inline constexpr const char* kOnFootCharacter = "Motorista";
inline constexpr const char* kOnFootFigure = "Figura";
inline constexpr const char* kOnFootVirtualCamera = "CameraPlayer";
inline constexpr engine::Color kOnFootSky{0.45f, 0.65f, 0.9f, 1};
