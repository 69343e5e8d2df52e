#pragma once
// A box. Unless a size was set, it fits the bounds of the object's mesh when it is created (a unit box without
// a mesh).
#include "engine/physics/Collider.h"

namespace engine {

struct Bounds;

class BoxCollider : public Collider {
public:
    void awake() override;

    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    // Size and centre from a box in the object's local space.
    void fitToBounds(const Bounds& bounds);
    // Fits the mesh of the object's MeshFilter; false when there is none.
    bool fitToMesh();

    physics_detail::ShapeParams shapeParams() const override;

private:
    Vec3 size_ = Vec3::one();
    bool sized_ = false;
};

}  // namespace engine
