#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to the world when there
// is none. Settings are plain fields; a change takes effect at the next fixed step, which rebuilds the joint from
// the bodies' poses at that moment (the rest pose of the angular motions).
//
// A joint whose connected body is destroyed goes with it: the joint component is destroyed. A joint that breaks
// (its force or torque beyond the break values) is destroyed too.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct JointState;
struct WorldImpl;
}  // namespace physics_detail

enum class JointMotion { Locked, Limited, Free };

// A spring pulling a free or limited motion back to the rest pose: newtons per metre (or newton-metres per
// radian) and its damping.
struct JointSpring {
    float spring = 0;
    float damper = 0;
    bool operator==(const JointSpring&) const = default;
};

// Everything a joint is built from (angles in degrees).
struct JointParams {
    JointMotion motion[6] = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked,
                             JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};  // x y z, then angular
    float linearLimit = 0;
    float lowAngularXLimit = 0, highAngularXLimit = 0, angularYLimit = 0, angularZLimit = 0;
    JointSpring linearSpring, angularSpring;
    Vec3 anchor, connectedAnchor;
    Vec3 axis = Vec3::right(), secondaryAxis = Vec3::up();
    bool keepRelativePose = false;  // the connected side is placed where the anchor is now
    float breakForce = kInfinity, breakTorque = kInfinity;
    bool enableCollision = false;
    bool operator==(const JointParams&) const = default;
};

class Joint : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    Ref<Rigidbody> connectedBody;
    // In the local frame of this body's object.
    Vec3 anchor;
    // In the local frame of the connected body's object; a world position when there is no connected body.
    Vec3 connectedAnchor;
    float breakForce = kInfinity;   // newtons
    float breakTorque = kInfinity;  // newton-metres about the anchor
    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    // The joint is built and acting in the world.
    bool isActing() const;
    // Force and torque the joint applied to this body in the last step.
    Vec3 currentForce() const;
    Vec3 currentTorque() const;

    virtual JointParams params() const = 0;

protected:
    JointParams baseParams() const;

private:
    friend struct physics_detail::WorldImpl;
    Unshared<physics_detail::JointState> state_;
};

}  // namespace engine
