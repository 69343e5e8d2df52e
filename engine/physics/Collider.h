#pragma once
// Base of the collision shapes. A collider belongs to the nearest enabled Rigidbody on its own object or above
// it and moves with that body; without one it is static (it still follows its Transform when moved). Its layer is
// its object's layer. A trigger reports enter and exit (onTriggerEnter/Exit on both objects, and on the objects of
// their bodies) instead of colliding.
//
// The shape is built at the object's world scale when the collider joins the world (at the next fixed step or
// query after it is enabled), and again whenever one of its settings changes.
//
// Disabling or destroying a collider that overlaps a trigger gives no exit event; enabling it again inside gives
// a new enter.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Mesh;

namespace physics_detail {
struct ColliderState;
struct WorldImpl;

// What shape to build, in the object's local units (the world scales it).
struct ShapeParams {
    enum Kind { Box, Sphere, Capsule, TriangleMesh, ConvexMesh };
    Kind kind = Box;
    Vec3 size = Vec3::one();  // box: full size
    float radius = 0.5f;      // sphere, capsule
    float height = 2.0f;      // capsule: full height, caps included
    int direction = 1;        // capsule axis: 0 X, 1 Y, 2 Z
    std::shared_ptr<const Mesh> mesh;
};
}  // namespace physics_detail

class Collider : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    // The body this collider moves with; nullptr when static or not in the world yet.
    Rigidbody* attachedRigidbody() const;
    virtual physics_detail::ShapeParams shapeParams() const = 0;

protected:
    // Call after a shape setting changed: the world rebuilds the shape.
    void shapeChanged();

private:
    friend struct physics_detail::WorldImpl;
    Unshared<physics_detail::ColliderState> state_;
    bool trigger_ = false;
    Vec3 center_;
};

}  // namespace engine
