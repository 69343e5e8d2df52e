#pragma once
// A box mesh centred on its origin for the vehicle benchmarks (only its bounds matter to the vehicle layer).
#include <memory>

#include "engine/render/Mesh.h"

namespace bench {

inline std::shared_ptr<engine::Mesh> boxMesh(engine::Vec3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    engine::Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) mesh->positions.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    mesh->indices = {0, 1, 2, 1, 3, 2};
    return mesh;
}

}  // namespace bench
