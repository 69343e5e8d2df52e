/*
 * Picks the mesh and the shape kind for the collider: an explicit mesh wins over the MeshFilter's,
 * and with neither the mesh is null. Setters report through shapeChanged, which setConvex skips
 * when the value stays the same.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<const Mesh> MeshCollider::mesh() const {
    if (mesh_) return mesh_;
    auto* filter = getComponent<MeshFilter>();
    return filter ? filter->mesh() : nullptr;
}

void MeshCollider::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    shapeChanged();
}

physics_detail::ShapeParams MeshCollider::shapeParams() const {
    physics_detail::ShapeParams s;
    s.kind = convex_ ? physics_detail::ShapeParams::ConvexMesh : physics_detail::ShapeParams::TriangleMesh;
    s.mesh = mesh();
    return s;
}

}  // namespace engine
