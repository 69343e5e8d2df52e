/*
 * Registers the virtual camera with its scene while it is enabled, and feeds the target's pose to
 * the body that computes the follow.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

VirtualCamera::VirtualCamera() : body_(std::make_unique<ThirdPersonFollow>()) {}

// Gives the copy a body of its own, so the two cameras do not share settings or damped position.
// destroying_ starts as false in the copy.
VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : Component(o),
      follow(o.follow),
      fieldOfView(o.fieldOfView),
      priority(o.priority),
      body_(o.body_ ? std::make_unique<ThirdPersonFollow>(*o.body_) : nullptr) {}

VirtualCamera::~VirtualCamera() = default;

void VirtualCamera::onEnable() { scene().system<VirtualCameraRegistry>().add(*this); }

void VirtualCamera::onDisable() { scene().system<VirtualCameraRegistry>().remove(*this); }

void VirtualCamera::onDestroy() { destroying_ = true; }

ThirdPersonFollow* VirtualCamera::addThirdPersonFollow() {
    if (destroying_ || gameObject().destroying()) return nullptr;
    // Destroys the former body, so pointers taken from body() before this call no longer hold.
    body_ = std::make_unique<ThirdPersonFollow>();
    return body_.get();
}

Pose VirtualCamera::advance(float dt, bool snap) {
    GameObject* target = follow.get();
    if (!body_ || !target) return {transform().position(), transform().rotation()};
    const Pose targetPose{target->transform().position(), target->transform().rotation()};
    // The target's Rigidbody goes along so that the cast does not stop at the target itself.
    return body_->advance(targetPose, dt, snap, scene().findSystem<PhysicsWorld>(),
                          target->getComponentInParent<Rigidbody>(true));
}

}  // namespace engine
