#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are derived through
// the parent chain.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    // For a rotation the caller built unit length (from a half-angle's sine and cosine, or a product of such):
    // taken as it is, without normalizing again.
    void setLocalRotationUnit(Quat q) { localRotation_ = q; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q) {
        setPosition(p);
        setRotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverseAffine(); }
    Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().transformPoint(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    void translate(Vec3 d) { setPosition(position() + d); }
    void rotate(Vec3 eulerDegrees) { localRotation_ = (localRotation_ * Quat::euler(eulerDegrees)).normalized(); }
    void lookAt(Vec3 worldPoint, Vec3 up = Vec3::up());

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
