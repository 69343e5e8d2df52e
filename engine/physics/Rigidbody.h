#pragma once
// A simulated body. Every enabled collider on its object or below it (down to the next Rigidbody) belongs to it.
// Each fixed step the body takes its Transform's pose if something moved the Transform since the last step (a
// teleport: no sweep, velocity kept), is stepped, and writes its pose back to the Transform. A kinematic body is
// moved only by its Transform and pushes dynamic bodies out of its way.
//
// Units: kilograms, metres, seconds; angular velocity in radians per second. Settings made while the body is
// not in the world are kept and applied when it joins.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct BodyState;
struct WorldImpl;
}  // namespace physics_detail

enum class RigidbodyInterpolation {
    None,
    // The Transform shows the pose between the last two steps (one step behind), so motion looks smooth when
    // frames and fixed steps do not line up.
    Interpolate,
};

enum class CollisionDetection {
    Discrete,
    // Swept tests so a fast body does not pass through thin colliders. Bullet sweeps convex shapes only, so
    // this acts on bodies of one convex collider centred on the centre of mass (a ball, a box, a capsule).
    Continuous,
};

class Rigidbody : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    float mass() const { return mass_; }
    // Writing the current mass or centre of mass again costs nothing (game code writes them every frame).
    void setMass(float kilograms);
    // In the body's local frame (metres, unscaled). Until set, the volume-weighted centre of its colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;
    void setVelocity(Vec3 metresPerSecond);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);
    // Velocity at a world point of the body (linear plus the turn about the centre of mass).
    Vec3 pointVelocity(Vec3 worldPoint) const;
    // The mass an impulse at a world point along a world direction meets: 1 / (1/m + (r x d) . I^-1 (r x d)),
    // kilograms. Infinite for a kinematic body; the plain mass while the body is not in the world.
    float effectiveMass(Vec3 worldPoint, Vec3 direction) const;

    // Fraction of the velocity lost per second (0..1): v *= (1 - damping)^dt.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);

    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // The simulated pose of the body's object.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body and its object at once, without sweeping through what lies between.
    void teleport(Vec3 position, Quat rotation);

    // Stops turning about the world axes that are set.
    void setFreezeRotation(bool x, bool y, bool z);
    bool rotationFrozen(int axis) const { return (freezeRotation_ >> axis) & 1u; }

    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    CollisionDetection collisionDetection() const { return collisionDetection_; }
    void setCollisionDetection(CollisionDetection mode);

    // Forces and torques are world vectors; the point is a world position.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    bool inWorld() const { return state_.ptr != nullptr; }

    // Rises by one at every break in the body's motion: a teleport (teleport() or a move of its Transform
    // taken at a fixed step) and every switch to or from kinematic. Components that keep state from step to
    // step (wheels) compare it with the value they saw last.
    uint32_t poseResetCount() const { return poseResets_; }
    // How often the world rebuilt the body's mass properties (for checks that a write of the same value is free).
    uint32_t massRebuildCount() const { return massRebuilds_; }

private:
    friend struct physics_detail::WorldImpl;
    physics_detail::BodyState* pushable() const;
    Unshared<physics_detail::BodyState> state_;
    float mass_ = 1.0f;
    Vec3 centerOfMass_;
    bool centerOfMassSet_ = false;
    Vec3 velocity_, angularVelocity_;  // kept while the body is not in the world
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    uint8_t freezeRotation_ = 0;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
    uint32_t poseResets_ = 0;
    uint32_t massRebuilds_ = 0;
};

}  // namespace engine
