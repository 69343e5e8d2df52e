/*
 * Ties Joint components to Bullet six-axis spring constraints. addJoint() registers a state
 * without a constraint; syncJoints() runs before the simulation, compares each live joint with
 * what was built, and drops and rebuilds the constraint when a body or a parameter differs.
 * checkJointBreaks() runs after the simulation and reads the forces the solver left in the
 * feedback. A joint that breaks or loses its connected body is marked broken, so it is not rebuilt
 * while its component awaits destruction.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::physics_detail {

namespace {

// Rotation whose X axis is `axis` and Y axis `secondary` (made square to it).
Quat jointFrame(Vec3 axis, Vec3 secondary) {
    Vec3 x = axis.normalized();
    if (x.sqrLength() == 0) x = Vec3::right();
    Vec3 z = cross(x, secondary).normalized();
    // A secondary axis parallel to x leaves no cross product, so up stands in, or forward when x
    // is within about 26 degrees of vertical (0.9 is the cosine).
    if (z.sqrLength() == 0) z = cross(x, std::fabs(x.y) < 0.9f ? Vec3::up() : Vec3::forward()).normalized();
    Vec3 y = cross(z, x);
    // The matrix takes its values row by row, so x, y and z become its columns and local X maps
    // onto the joint axis.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return fromBt(q);
}

void setLimits(btGeneric6DofSpring2Constraint& c, const JointParams& s) {
    btVector3 lo, hi;
    for (int i = 0; i < 3; ++i) {
        switch (s.motion[i]) {
            case JointMotion::Locked: lo[i] = hi[i] = 0; break;
            case JointMotion::Limited: lo[i] = -s.linearLimit; hi[i] = s.linearLimit; break;
            case JointMotion::Free: lo[i] = 1; hi[i] = -1; break;  // lower above upper: free
        }
    }
    c.setLinearLowerLimit(lo);
    c.setLinearUpperLimit(hi);
    // Y is the middle angle of the X-Y-Z order and must stay inside +-90 degrees.
    float limitedLo[3] = {s.lowAngularXLimit, -std::min(89.0f, s.angularYLimit), -s.angularZLimit};
    // A Y limit of 120 degrees becomes -89..89 here, about 1.55 radians either way once converted
    // below.
    float limitedHi[3] = {s.highAngularXLimit, std::min(89.0f, s.angularYLimit), s.angularZLimit};
    for (int i = 0; i < 3; ++i) {
        switch (s.motion[3 + i]) {
            case JointMotion::Locked: lo[i] = hi[i] = 0; break;
            case JointMotion::Limited: lo[i] = limitedLo[i] * kDeg2Rad; hi[i] = limitedHi[i] * kDeg2Rad; break;
            case JointMotion::Free: lo[i] = 1; hi[i] = -1; break;
        }
    }
    c.setAngularLowerLimit(lo);
    c.setAngularUpperLimit(hi);
    // The first three axes share the linear spring and the last three the angular one. Equilibrium
    // 0 is the pose where the two joint frames coincide.
    for (int i = 0; i < 6; ++i) {
        const JointSpring& spring = i < 3 ? s.linearSpring : s.angularSpring;
        if (s.motion[i] == JointMotion::Locked || spring.spring <= 0) continue;
        c.enableSpring(i, true);
        c.setStiffness(i, spring.spring);
        c.setDamping(i, spring.damper);
        c.setEquilibriumPoint(i, 0);
    }
}

}  // namespace

void WorldImpl::addJoint(Joint& j) {
    if (j.state_.ptr) return;
    auto st = std::make_unique<JointState>();
    st->owner = &j;
    j.state_.ptr = st.get();
    joints.push_back(std::move(st));
}

void WorldImpl::removeJoint(Joint& j) {
    JointState* s = j.state_.ptr;
    if (!s) return;
    dropJoint(*s);
    j.state_.ptr = nullptr;
    // This frees `s`, so the constraint must already be out of the world and the owner's pointer
    // cleared.
    std::erase_if(joints, [&](auto& p) { return p.get() == s; });
}

void WorldImpl::dropJoint(JointState& j) {
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    // A sleeping body would stay where the joint held it, so both are woken.
    if (j.a) j.a->body->activate();
    if (j.b) j.b->body->activate();
    j.a = j.b = nullptr;
}

void WorldImpl::dropJointsOf(BodyState& b) {
    // The states stay listed without a constraint, which lets syncJoints() build them again once
    // the body is back.
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) dropJoint(*j);
}

void WorldImpl::syncJoints() {
    for (size_t i = 0; i < joints.size(); ++i) {
        JointState& j = *joints[i];
        Joint& owner = *j.owner;
        if (j.broken) continue;
        if (j.hadConnected && !j.connectedAtBuild) {
            // The connected body was destroyed: the joint goes with it.
            dropJoint(j);
            j.broken = true;
            scene.destroy(&owner);
            continue;
        }
        Rigidbody* own = owner.getComponent<Rigidbody>();
        Rigidbody* connected = owner.connectedBody.get();
        BodyState* a = own ? own->state_.ptr : nullptr;
        BodyState* b = connected ? connected->state_.ptr : nullptr;
        // A joint without a connected body is tied to the world. One that names a body waits until
        // that body is in the world too, and a body is not joined to itself.
        bool ready = a && (!connected || b) && a != b;
        if (j.constraint && (j.a != a || j.b != b || connected != j.builtConnected || !(owner.params() == j.built)))
            dropJoint(j);
        if (!j.constraint && ready) buildJoint(j);
    }
}

void WorldImpl::buildJoint(JointState& j) {
    Joint& owner = *j.owner;
    JointParams s = owner.params();
    Rigidbody* connected = owner.connectedBody.get();
    BodyState* a = owner.getComponent<Rigidbody>()->state_.ptr;
    BodyState* b = connected ? connected->state_.ptr : nullptr;
    // Must come before the frames are computed: a new centre of mass moves the body's Bullet
    // transform, and both frames are relative to it.
    updateMass(*a);
    if (b) updateMass(*b);
    Transform& t = owner.transform();
    Quat frameRotation = t.rotation() * jointFrame(s.axis, s.secondaryAxis);
    btTransform worldFrame = toBt(t.transformPoint(s.anchor), frameRotation);
    btTransform frameA = a->body->getWorldTransform().inverse() * worldFrame;
    // With keepRelativePose both frames start as the same world frame, so the present pose is the
    // rest pose. Otherwise the solver pulls the two anchors together.
    btTransform connectedFrame = worldFrame;
    if (!s.keepRelativePose)
        connectedFrame =
            toBt(connected ? connected->transform().transformPoint(s.connectedAnchor) : s.connectedAnchor, frameRotation);
    btTransform frameB = b ? b->body->getWorldTransform().inverse() * connectedFrame : connectedFrame;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, bodyB, frameA, frameB, RO_XYZ);
    setLimits(*j.constraint, s);
    j.feedback = btJointFeedback();
    // Bullet keeps this pointer and writes to it while solving, so the feedback must live as long
    // as the constraint.
    j.constraint->setJointFeedback(&j.feedback);
    j.constraint->enableFeedback(true);
    world->addConstraint(j.constraint.get(), !s.enableCollision);
    a->body->activate();
    if (b) b->body->activate();
    j.a = a;
    j.b = b;
    j.built = s;
    j.builtConnected = connected;
    j.connectedAtBuild = connected;
    j.hadConnected = connected != nullptr;
}

void WorldImpl::checkJointBreaks() {
    for (auto& jp : joints) {
        JointState& j = *jp;
        if (!j.constraint) continue;
        if (std::isinf(j.built.breakForce) && std::isinf(j.built.breakTorque)) continue;
        Vec3 force = fromBt(j.feedback.m_appliedForceBodyA);
        // Bullet gives the torque about the body's centre of mass; the break torque is about the anchor.
        const btTransform& bodyPose = j.a->body->getWorldTransform();
        Vec3 anchor = fromBt((bodyPose * j.constraint->getFrameOffsetA()).getOrigin());
        Vec3 lever = anchor - fromBt(bodyPose.getOrigin());
        // Moves the torque to the anchor: 10 N along Y at an anchor 2 m along X accounts for 20 Nm
        // about Z, which is taken off.
        Vec3 torque = fromBt(j.feedback.m_appliedTorqueBodyA) - cross(lever, force);
        if (force.length() <= j.built.breakForce && torque.length() <= j.built.breakTorque) continue;
        dropJoint(j);
        j.broken = true;
        scene.destroy(j.owner);
    }
}

}  // namespace engine::physics_detail
