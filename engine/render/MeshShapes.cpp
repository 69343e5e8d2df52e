/*
 * Builds a box face by face with four vertices each, 24 in all, because corners shared between
 * faces could not keep flat normals and separate UVs.
 */
#include "engine/render/MeshShapes.h"

namespace engine {

std::shared_ptr<Mesh> MeshShapes::box(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    // Each face: its normal and the direction that reads as "up" on it seen from outside.
    const Vec3 faces[6][2] = {{{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}},
                              {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
    for (const auto& f : faces) {
        // For the top face u is (1, 0, 0), so the corners run (-1, -1), (-1, 1), (1, 1) in x and
        // z, which is clockwise from above.
        Vec3 n = f[0], v = f[1], u = cross(n, v);
        auto corner = [&](float su, float sv) { return scale(n + u * su + v * sv, h); };
        auto base = uint32_t(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)});
        mesh->normals.insert(mesh->normals.end(), {n, n, n, n});
        mesh->uvs.insert(mesh->uvs.end(), {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

}  // namespace engine
