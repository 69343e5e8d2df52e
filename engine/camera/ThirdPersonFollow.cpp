/*
 * Finds the follow pose in two stages: a damped position kept from frame to frame, then a pull-in
 * that changes only the returned pose.
 */
#include "engine/camera/ThirdPersonFollow.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

float keep(float damping, float dt) { return damping > 0 ? std::exp(-4.6f * dt / damping) : 0.0f; }

}  // namespace

Pose ThirdPersonFollow::goal(const Pose& target) const {
    return {shoulderPoint(target) - target.rotation * Vec3::forward() * cameraDistance, target.rotation};
}

Pose ThirdPersonFollow::advance(const Pose& target, float dt, bool snap, PhysicsWorld* world,
                                const Rigidbody* ownBody) {
    const Pose g = goal(target);
    if (snap) {
        position_ = g.position;
    } else {
        // Turned into the target's frame, so that each damping value acts on the target's own
        // axis.
        Vec3 local = target.rotation.inverse() * (position_ - g.position);
        local = {local.x * keep(damping.x, dt), local.y * keep(damping.y, dt), local.z * keep(damping.z, dt)};
        position_ = g.position + target.rotation * local;
    }
    Pose out{position_, g.rotation};
    const Vec3 shoulder = shoulderPoint(target);
    const Vec3 reach = position_ - shoulder;
    const float length = reach.length();
    RaycastHit hit;
    // The length test avoids a cast without direction and the division by zero below.
    if (world && length > 1e-4f &&
        world->sphereCast(shoulder, cameraRadius, reach, hit, length, cameraCollisionMask, TriggerQuery::Ignore,
                          ownBody))
        out.position = shoulder + reach * (hit.distance / length);
    return out;
}

}  // namespace engine
