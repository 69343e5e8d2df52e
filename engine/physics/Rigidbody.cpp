/*
 * Keeps a body's settings in its own fields and mirrors them to a Bullet body while state_ points
 * to one, between onEnable and onDisable. Without that body, getters fall back on the fields or
 * the Transform, and forces are dropped. Changes that affect mass set massDirty, and updateMass is
 * called before a value that depends on it is read or a force is applied. Bullet's body sits at
 * the centre of mass, not at the object's origin, so poses are converted between the two.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using namespace physics_detail;

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().impl().addBody(*this); }

void Rigidbody::onDisable() {
    if (auto* w = scene().findSystem<PhysicsWorld>()) w->impl().removeBody(*this);
}

void Rigidbody::setMass(float kilograms) {
    // The floor keeps the mass above zero, which Bullet would read as a body that cannot move.
    // setMass(0) stores 0.000001 kg.
    kilograms = std::max(1e-6f, kilograms);
    if (kilograms == mass_) return;
    mass_ = kilograms;
    if (BodyState* b = state_.ptr) {
        b->massDirty = true;
        b->world->flush();
        b->world->updateMass(*b);
    }
}

Vec3 Rigidbody::centerOfMass() const {
    // In the world, the mass is brought up to date first, so a centre set or reset a moment ago
    // already shows. Outside it, only an explicit centre is known, and zero stands in for the
    // rest.
    if (BodyState* b = state_.ptr) {
        b->world->flush();
        b->world->updateMass(*b);
        return b->com;
    }
    return centerOfMassSet_ ? centerOfMass_ : Vec3{};
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    if (centerOfMassSet_ && local == centerOfMass_) return;
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    if (state_.ptr) state_.ptr->massDirty = true;
}

void Rigidbody::resetCenterOfMass() {
    if (!centerOfMassSet_) return;
    centerOfMassSet_ = false;
    if (state_.ptr) state_.ptr->massDirty = true;
}

Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

Vec3 Rigidbody::velocity() const { return state_.ptr ? fromBt(state_.ptr->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
    // The field is stored in every case, but a kinematic body's Bullet velocity is left alone.
    velocity_ = v;
    if (BodyState* b = state_.ptr; b && !kinematic_) {
        b->body->setLinearVelocity(toBt(v));
        b->body->activate();
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return state_.ptr ? fromBt(state_.ptr->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (BodyState* b = state_.ptr; b && !kinematic_) {
        b->body->setAngularVelocity(toBt(w));
        b->body->activate();
    }
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    // Velocity at a point is the linear velocity plus angular velocity cross the arm from the
    // centre of mass. Spinning at (0, 2, 0) with an arm of (3, 0, 0) adds (0, 0, -6).
    if (BodyState* b = state_.ptr)
        return fromBt(b->body->getVelocityInLocalPoint(toBt(worldPoint) - b->body->getCenterOfMassPosition()));
    return velocity_ + cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

// Tells how heavy the body feels to a push at a point. The inverse is 1/mass plus a term for the
// turning the push causes. A 2 kg body pushed through its centre gives 2; with an arm of 1 m
// across the push and an inertia of 2 about that turn, it gives 1 / (0.5 + 0.5) = 1.
float Rigidbody::effectiveMass(Vec3 worldPoint, Vec3 direction) const {
    if (kinematic_) return kInfinity;
    BodyState* b = pushable();
    if (!b) return mass_;
    btVector3 d = toBt(direction.normalized());
    btVector3 rd = (toBt(worldPoint) - b->body->getCenterOfMassPosition()).cross(d);
    btScalar k = b->body->getInvMass() + rd.dot(b->body->getInvInertiaTensorWorld() * rd);
    return k > 0 ? float(1 / k) : kInfinity;
}

void Rigidbody::setLinearDamping(float damping) {
    linearDamping_ = math::clamp01(damping);
    // Bullet sets both dampings in one call, so the other one is passed again unchanged.
    if (BodyState* b = state_.ptr) b->body->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::setAngularDamping(float damping) {
    angularDamping_ = math::clamp01(damping);
    if (BodyState* b = state_.ptr) b->body->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    ++poseResets_;
    if (BodyState* b = state_.ptr) b->world->readdBody(*b);
}

void Rigidbody::setUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    if (BodyState* b = state_.ptr) {
        b->world->applyBodySettings(*b);
        b->body->activate();
    }
}

void Rigidbody::sleep() {
    if (BodyState* b = state_.ptr; b && !kinematic_) {
        // Velocities are cleared first, or the body would carry on with its old motion when woken.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wakeUp() {
    // Plain activate() does nothing to a kinematic body; true forces it.
    if (BodyState* b = state_.ptr) b->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    return state_.ptr && !kinematic_ && state_.ptr->body->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::position() const {
    if (BodyState* b = state_.ptr) return fromBt(b->world->objectPose(*b).getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (BodyState* b = state_.ptr) return fromBt(b->world->objectPose(*b).getRotation());
    return transform().rotation();
}

// Moves the Transform and the Bullet body together, at once and without a sweep between the two
// places.
void Rigidbody::teleport(Vec3 p, Quat q) {
    Transform& t = transform();
    t.setPositionAndRotation(p, q);
    ++poseResets_;
    BodyState* b = state_.ptr;
    if (!b) return;
    // Shifts from the object's origin to the centre of mass: position (10, 0, 0) without rotation
    // and a centre at (0, 0.5, 0) put the Bullet body at (10, 0.5, 0).
    btTransform bt = toBt(p, q.normalized()) * btTransform(btQuaternion::getIdentity(), toBt(b->com));
    b->body->setWorldTransform(bt);
    b->body->setInterpolationWorldTransform(bt);
    // Refreshes the broadphase box now, so a query made before the next step finds the body in its
    // new place.
    b->world->world->updateSingleAabb(b->body.get());
    // With previous and current equal, there is no old pose left to blend from. The values are
    // read back from the Transform, so they match what it really holds.
    b->writtenPosition = b->previousPosition = b->currentPosition = t.position();
    b->writtenRotation = b->previousRotation = b->currentRotation = t.rotation();
    // Triggers have to be placed one by one, since moving the Bullet body does not carry them
    // along.
    for (ColliderState* c : b->triggers) b->world->place(*c);
    if (!kinematic_) b->body->activate();
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    freezeRotation_ = uint8_t((x ? 1 : 0) | (y ? 2 : 0) | (z ? 4 : 0));
    // A factor of 0 cancels turning about that axis; freezing x and z gives (0, 1, 0) and stores
    // the bits as 5.
    if (BodyState* b = state_.ptr) b->body->setAngularFactor(btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1));
}

void Rigidbody::setCollisionDetection(CollisionDetection mode) {
    collisionDetection_ = mode;
    if (state_.ptr) state_.ptr->massDirty = true;
}

namespace {
// Bullet takes forces and impulses, so the modes that ignore mass are multiplied by it first: 3
// m/s^2 on a 2 kg body becomes 6 N.
btVector3 scaledForce(const Rigidbody& rb, Vec3 f, ForceMode mode) {
    bool byMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return toBt(byMass ? f * rb.mass() : f);
}
bool isImpulse(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
}  // namespace

// The body ready to take a force: in the world, dynamic, with its mass up to date.
BodyState* Rigidbody::pushable() const {
    BodyState* b = state_.ptr;
    if (!b || kinematic_) return nullptr;
    b->world->flush();
    b->world->updateMass(*b);
    return b;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    BodyState* b = pushable();
    if (!b) return;
    btVector3 f = scaledForce(*this, force, mode);
    if (isImpulse(mode))
        b->body->applyCentralImpulse(f);
    else
        b->body->applyCentralForce(f);
    // Applying a force does not wake a sleeping Bullet body, so it is woken here.
    b->body->activate();
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    BodyState* b = pushable();
    if (!b) return;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        t = b->body->getInvInertiaTensorWorld().inverse() * t;
    if (isImpulse(mode))
        b->body->applyTorqueImpulse(t);
    else
        b->body->applyTorque(t);
    b->body->activate();
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    BodyState* b = pushable();
    if (!b) return;
    btVector3 f = scaledForce(*this, force, mode);
    // Bullet wants the arm from the centre of mass, in world axes, not the world point itself.
    btVector3 rel = toBt(worldPoint) - b->body->getCenterOfMassPosition();
    if (isImpulse(mode))
        b->body->applyImpulse(f, rel);
    else
        b->body->applyForce(f, rel);
    b->body->activate();
}

}  // namespace engine
