/*
 * Derives world values by recursing up the parent chain on every call, with nothing cached; the
 * setters turn world values back into local ones.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 pos) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
}

void Transform::setRotation(Quat q) {
    Transform* p = parent();
    // World is parent * local, so local is inverse(parent) * world: under a parent turned 90
    // degrees, world 120 about the same axis stores 30.
    localRotation_ = p ? (p->rotation().inverse() * q).normalized() : q.normalized();
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    // Within about 1e-6 units of the target no direction is usable, so the rotation stays.
    if (dir.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(dir, up));
}

}  // namespace engine
