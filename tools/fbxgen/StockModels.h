#pragma once
// The game's stock fixture models, named the way the rigging and map set-up expect.
#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

// A tractor unit: body, cab, wheels "FL", "FR", "RL", "RR", doors, lights, paint cubes, entry point, fifth wheel.
ModelDesc truckModel();
// A semi-trailer with two rear axles and a kingpin.
ModelDesc trailerModel();
// A small map: a ground plane, two crossing roads, trees and "Point" nodes along the roads.
ModelDesc mapModel();

}  // namespace fbxgen
