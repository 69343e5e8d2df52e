#pragma once
// The 100,000-triangle ground of the physics and vehicle benchmarks: a square grid of `cells` x `cells`
// squares of `cellSize` metres, centred on the origin, with small repeating bumps `bumpStep` metres apart.
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"

namespace bench {

inline std::shared_ptr<engine::Mesh> groundGrid(int cells, float cellSize, float bumpStep) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float half = float(cells) * cellSize * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh->positions.push_back(
                {float(x) * cellSize - half, bumpStep * float((x * 7 + z * 13) % 5), float(z) * cellSize - half});
    auto at = [cells](int x, int z) { return uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return mesh;
}

}  // namespace bench
