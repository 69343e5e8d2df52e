#pragma once
// A capsule along one local axis: `height` is the full length, caps included.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // 0 X, 1 Y, 2 Z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    physics_detail::ShapeParams shapeParams() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
