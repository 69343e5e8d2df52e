/*
 * Holds the box's full size and passes it on through shapeParams. Both setSize and a fit set
 * sized_, which keeps awake from replacing that size with the mesh bounds.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void BoxCollider::awake() {
    if (!sized_) fitToMesh();
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    sized_ = true;
    shapeChanged();
}

void BoxCollider::fitToBounds(const Bounds& bounds) {
    size_ = bounds.size;
    sized_ = true;
    // Comes last because setCenter triggers the rebuild, which then picks up both values.
    setCenter(bounds.center);
}

bool BoxCollider::fitToMesh() {
    auto* filter = getComponent<MeshFilter>();
    if (!filter || !filter->mesh()) return false;
    fitToBounds(filter->mesh()->bounds());
    return true;
}

physics_detail::ShapeParams BoxCollider::shapeParams() const {
    physics_detail::ShapeParams s;
    s.kind = physics_detail::ShapeParams::Box;
    s.size = size_;
    return s;
}

}  // namespace engine
