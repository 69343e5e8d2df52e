/*
 * Stores the capsule's dimensions and axis, asks for a rebuild after each change, and hands them
 * over in shapeParams.
 */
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
    // An axis outside 0 to 2 falls back to Y: both -1 and 3 become 1.
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    shapeChanged();
}

physics_detail::ShapeParams CapsuleCollider::shapeParams() const {
    physics_detail::ShapeParams s;
    s.kind = physics_detail::ShapeParams::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
