/*
 * Builds Bullet shapes from shape parameters and a world scale, and finds where a collider sits
 * relative to its body. The scale is worked into the sizes and vertices, so a new scale needs a
 * new shape. A mesh that yields nothing usable leaves the result without a shape, which callers
 * must check. A concave mesh shape reads the vertex and index arrays in place, so they travel with
 * it in BuiltShape.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/render/Mesh.h"

namespace engine::physics_detail {

namespace {

// Smallest half extent or radius, in metres, so that a flat or zero-scaled collider still has some
// volume.
constexpr float kMinExtent = 1e-4f;

std::unique_ptr<btCollisionShape> boxShape(Vec3 size, Vec3 s) {
    Vec3 half{std::max(kMinExtent, size.x * s.x * 0.5f), std::max(kMinExtent, size.y * s.y * 0.5f),
              std::max(kMinExtent, size.z * s.z * 0.5f)};
    // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards it stays at 0.04.
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // The margin lies inside the box; keep it small against thin boxes.
    box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.2f));
    return box;
}

std::unique_ptr<btCollisionShape> capsuleShape(const ShapeParams& params, Vec3 s) {
    int axis = params.direction < 0 || params.direction > 2 ? 1 : params.direction;
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float radius = std::max(kMinExtent, params.radius * across);
    // Bullet's height leaves out the caps. Height 2 and radius 0.5 along Y at scale (1, 2, 3) give
    // radius 1.5 and cylinder 4 - 3 = 1; a height below two radii gives 0, a ball.
    float cylinder = std::max(0.0f, params.height * along - 2.0f * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Copies the mesh at the given scale, keeping only triangles whose indices are in range.
bool copyMesh(const Mesh& mesh, Vec3 s, BuiltShape& out) {
    out.vertices.reserve(mesh.positions.size() * 3);
    for (const Vec3& p : mesh.positions) {
        out.vertices.push_back(p.x * s.x);
        out.vertices.push_back(p.y * s.y);
        out.vertices.push_back(p.z * s.z);
    }
    size_t n = mesh.positions.size(), skipped = 0;
    out.indices.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= n || b >= n || c >= n) {
            ++skipped;
            continue;
        }
        out.indices.insert(out.indices.end(), {int(a), int(b), int(c)});
    }
    if (skipped > 0)
        Log::warning("Mesh collider: " + std::to_string(skipped) + " triangles of \"" + mesh.name +
                     "\" point past its vertices and were left out");
    // True even if no triangle was kept: a hull needs just the points, and the concave path checks
    // the indices itself.
    return !out.vertices.empty();
}

void meshShape(const ShapeParams& params, Vec3 s, bool convex, BuiltShape& out) {
    if (!params.mesh || !copyMesh(*params.mesh, s, out)) return;
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), int(out.vertices.size() / 3),
                                                        int(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        // The hull has copied its points, so these buffers are no longer needed.
        out.vertices.clear();
        out.indices.clear();
        return;
    }
    if (out.indices.empty()) return;
    // The array points into out's buffers, so they must not grow or be copied from here on; moving
    // the vectors keeps the pointers valid.
    auto array = std::make_unique<btTriangleIndexVertexArray>(
        int(out.indices.size() / 3), out.indices.data(), int(3 * sizeof(int)), int(out.vertices.size() / 3),
        out.vertices.data(), int(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    // The shape does not own the array, so it is kept beside it.
    out.meshInterface = std::move(array);
}

}  // namespace

BuiltShape buildShape(const ShapeParams& params, Vec3 scale, bool forceConvex) {
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    BuiltShape out;
    switch (params.kind) {
        case ShapeParams::Box:
            out.shape = boxShape(params.size, s);
            break;
        case ShapeParams::Sphere:
            out.shape = std::make_unique<btSphereShape>(std::max(kMinExtent, params.radius * std::max(s.x, std::max(s.y, s.z))));
            break;
        case ShapeParams::Capsule:
            out.shape = capsuleShape(params, s);
            break;
        case ShapeParams::TriangleMesh:
        case ShapeParams::ConvexMesh:
            meshShape(params, s, forceConvex || params.kind == ShapeParams::ConvexMesh, out);
            break;
    }
    return out;
}

void relativePose(const GameObject& object, const GameObject& ancestor, Vec3& position, Quat& rotation) {
    if (&object == &ancestor) {
        position = Vec3{};
        rotation = Quat{};
        return;
    }
    Vec3 p = object.transform().localPosition();
    Quat q = object.transform().localRotation();
    // Applies each level between the two as scale, then rotation, then translation. Only local
    // poses are read, so moving the body itself leaves the result exactly the same and callers can
    // compare for equality.
    for (const GameObject* g = object.parent(); g && g != &ancestor; g = g->parent()) {
        const Transform& t = g->transform();
        p = t.localRotation() * engine::scale(t.localScale(), p) + t.localPosition();
        q = t.localRotation() * q;
    }
    // Gives metres along the ancestor's axes: a child at local x = 1 under a scale of 2 lies at 2.
    position = engine::scale(ancestor.transform().lossyScale(), p);
    rotation = q;
}

}  // namespace engine::physics_detail
