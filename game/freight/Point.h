#pragma once
// Baked record of one road-graph node, kept in child order by the GPS.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct Point {
    // Numbers (`index`) of the linked nodes, in the order of the node's `PointEdit.neighbours`.
    std::vector<int32_t> neighbours;
    engine::Vec3 position;
    int32_t weight = 0;
};

}  // namespace game
