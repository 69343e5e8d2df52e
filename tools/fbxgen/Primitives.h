#pragma once
// Mesh primitives for the models that boxes do not fit.
#include <memory>

#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

// A closed cylinder around the node's local X axis (a wheel's axle), centred on the node: `radius` and `width`
// in metres, `segments` sides (at least 3), a smooth side and two flat caps.
std::shared_ptr<const MeshDesc> cylinder(float radius, float width, int segments, int material = 0);

}  // namespace fbxgen
