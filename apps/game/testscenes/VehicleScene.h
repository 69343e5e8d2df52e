#pragma once
#include "engine/core/Scene.h"

// The vehicle layer on its own: the vehicle test ground, the eight-wheel tractor and the stock semi-trailer set
// up with the layer's presets, their lamps and sounds, a follow camera, the keyboard, gamepad and on-screen
// controls, and a scripted drive (VehicleTestDrive) whose verdict is the process's exit code.
void buildVehicleScene(engine::Scene& scene);
