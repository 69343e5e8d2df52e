#pragma once
// A road-graph node on a child of the GPS object. Links are followed only in the direction stored.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class PointEdit : public engine::Component {
public:
    std::vector<engine::Ref<PointEdit>> neighbours;
    // World position: given by the scene for built-in maps, the node object's world position for loaded maps.
    engine::Vec3 position;
    int32_t weight = 0;
    // Equal to the node's child position under the GPS object.
    int32_t index = 0;
};

}  // namespace game
