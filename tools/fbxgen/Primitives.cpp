/*
 * Builds a cylinder as free triangles in the game's space, for the writer to mirror and export.
 * The side comes first, then the two caps, with vertices of their own because their normals point
 * along X. With 12 segments that makes 76 vertices and 48 triangles.
 */
#include "tools/fbxgen/Primitives.h"

#include <algorithm>
#include <cmath>

namespace fbxgen {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kPi = 3.14159265f;

// Growing the three arrays together keeps one normal and one UV for each position.
uint32_t vertex(MeshDesc& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

void triangle(MeshDesc& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
}  // namespace

// Angle a runs from the top (+Y) towards +Z. Seen from +X that is clockwise, the front winding of the writer.
std::shared_ptr<const MeshDesc> cylinder(float radius, float width, int segments, int material) {
    auto m = std::make_shared<MeshDesc>();
    m->material = material;
    const int n = std::max(3, segments);
    const float x0 = -width * 0.5f, x1 = width * 0.5f;
    auto at = [&](int i) {
        const float a = 2 * kPi * float(i) / float(n);
        return Vec3(0, std::cos(a), std::sin(a));
    };
    // Neighbouring segments repeat the vertices on their common edge with equal normals, so the
    // side still shades smoothly. The last segment ends at u = 1 instead of wrapping back to 0.
    for (int i = 0; i < n; ++i) {
        const Vec3 d0 = at(i), d1 = at(i + 1);
        const float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
        const uint32_t a = vertex(*m, Vec3(x0, d0.y * radius, d0.z * radius), d0, {u0, 0});
        const uint32_t b = vertex(*m, Vec3(x1, d0.y * radius, d0.z * radius), d0, {u0, 1});
        const uint32_t c = vertex(*m, Vec3(x0, d1.y * radius, d1.z * radius), d1, {u1, 0});
        const uint32_t d = vertex(*m, Vec3(x1, d1.y * radius, d1.z * radius), d1, {u1, 1});
        triangle(*m, a, c, d);
        triangle(*m, a, d, b);
    }
    for (const float side : {1.0f, -1.0f}) {
        const float x = side > 0 ? x1 : x0;
        const Vec3 normal(side, 0, 0);
        const uint32_t centre = vertex(*m, Vec3(x, 0, 0), normal, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int i = 0; i <= n; ++i) {
            const Vec3 d = at(i);
            // Maps the rim onto a circle in the texture: the top goes to (0.5, 1), +Z to (1, 0.5).
            const Vec2 uv{0.5f + d.z * 0.5f, 0.5f + d.y * 0.5f};
            rim.push_back(vertex(*m, Vec3(x, d.y * radius, d.z * radius), normal, uv));
        }
        for (int i = 0; i < n; ++i) {
            // Rising angles run clockwise seen from +X, so the cap facing -X takes the rim in
            // reverse.
            if (side > 0)
                triangle(*m, centre, rim[size_t(i)], rim[size_t(i) + 1]);
            else
                triangle(*m, centre, rim[size_t(i) + 1], rim[size_t(i)]);
        }
    }
    return m;
}

}  // namespace fbxgen
