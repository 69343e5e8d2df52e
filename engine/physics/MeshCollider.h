#pragma once
// A triangle mesh collider. Without an explicit mesh it takes the mesh of the object's MeshFilter when it joins
// the world. Static and kinematic colliders use the triangles as they are; on a moving (non-kinematic) body, or
// when `convex` is set, the convex hull of the vertices is used instead.
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> mesh() const;
    void setMesh(std::shared_ptr<const Mesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);

    physics_detail::ShapeParams shapeParams() const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
