/*
 * Enters the joint in the scene's physics world on enable and takes it out on disable. Force and
 * torque come from the constraint's Bullet feedback, and read as zero while there is no
 * constraint.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

void Joint::onEnable() { scene().system<PhysicsWorld>().impl().addJoint(*this); }

void Joint::onDisable() {
    // findSystem may give null, and then there is no world to leave.
    if (auto* w = scene().findSystem<PhysicsWorld>()) w->impl().removeJoint(*this);
}

bool Joint::isActing() const { return state_.ptr && state_.ptr->constraint; }

Vec3 Joint::currentForce() const {
    return isActing() ? physics_detail::fromBt(state_.ptr->feedback.m_appliedForceBodyA) : Vec3{};
}

Vec3 Joint::currentTorque() const {
    return isActing() ? physics_detail::fromBt(state_.ptr->feedback.m_appliedTorqueBodyA) : Vec3{};
}

JointParams Joint::baseParams() const {
    JointParams s;
    s.anchor = anchor;
    s.connectedAnchor = connectedAnchor;
    s.breakForce = breakForce;
    s.breakTorque = breakTorque;
    s.enableCollision = enableCollision;
    return s;
}

}  // namespace engine
