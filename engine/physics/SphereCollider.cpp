#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

physics_detail::ShapeSpec SphereCollider::shapeSpec() const {
    physics_detail::ShapeSpec s;
    s.kind = physics_detail::ShapeSpec::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace engine
