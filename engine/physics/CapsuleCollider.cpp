#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    shapeChanged();
}

physics_detail::ShapeSpec CapsuleCollider::shapeSpec() const {
    physics_detail::ShapeSpec s;
    s.kind = physics_detail::ShapeSpec::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
