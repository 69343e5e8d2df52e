#pragma once
// A sphere; the radius is scaled by the largest axis of the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    physics_detail::ShapeParams shapeParams() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
