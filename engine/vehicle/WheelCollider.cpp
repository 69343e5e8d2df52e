/*
 * Passes the plain suspension fields through the base wheel's checked setters before each
 * simulated step, and builds the wheel's world pose from the result.
 */
#include "engine/vehicle/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void WheelCollider::awake() {
    WheelController::awake();
    apply();
}

void WheelCollider::fixedUpdate() {
    apply();
    WheelController::fixedUpdate();
}

void WheelCollider::apply() {
    setSpringMaxLength(suspensionDistance);
    // The base divides this force by the travel, so 35000 N/m over 0.3 m goes in as 10500 N.
    setSpringMaxForce(suspensionSpring * suspensionDistance);
    setDamper(suspensionDamper);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    Rigidbody* body = attachedBody();
    Quat frame = body ? body->transform().rotation() : transform().rotation();
    position = transform().position() + frame * Vec3::up() * compression();
    rotation = frame * Quat::angleAxis(steerAngle, Vec3::up()) * Quat::angleAxis(spinAngle(), Vec3::right());
}

}  // namespace engine
