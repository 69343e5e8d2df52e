#pragma once
// The game's stock fixture models, named the way the rigging and map set-up expect.
#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

// A tractor unit: body, cab, wheels "FL", "FR", "RL", "RR", doors, lights, paint cubes, entry point, fifth wheel.
ModelDesc truckModel();
// A semi-trailer with two rear axles and a kingpin.
ModelDesc trailerModel();
// The tractor with eight wheels: "FL", "FR", "FL1", "FR1", "RL", "RR", "RL1", "RR1" (the "Volante" under "Cabine").
ModelDesc eightWheelTractorModel();
// Ground for vehicle tests: flat, with a bump, a ramp and a 10 % slope up to a plateau (along +Z).
ModelDesc vehicleGroundModel();
// A walking figure: bones "Hips", "Spine", "Chest", "Neck", "Head", "ShoulderL/R", "UpperArmL/R", "ForearmL/R",
// "HandL/R", "ThighL/R", "ShinL/R", "FootL/R"; skinned box meshes "Body" and "Skin"; clips "Idle" (2 s) and
// "Walk" (1 s, one stride).
ModelDesc figureModel();
// A small map: a ground plane, two crossing roads, trees and "Point" nodes along the roads.
ModelDesc mapModel();

}  // namespace fbxgen
