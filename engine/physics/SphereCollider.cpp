/*
 * Stores the radius unscaled and hands it on as shape parameters; each write reports a changed
 * shape.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

physics_detail::ShapeParams SphereCollider::shapeParams() const {
    physics_detail::ShapeParams s;
    s.kind = physics_detail::ShapeParams::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace engine
