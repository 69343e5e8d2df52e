/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and a changed
 * setting rebuilds its shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

void Collider::onEnable() { scene().system<PhysicsWorld>().impl().addCollider(*this); }

void Collider::onDisable() {
    // With no physics world in the scene there is nothing to remove it from.
    if (auto* w = scene().findSystem<PhysicsWorld>()) w->impl().removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A collider enabled this frame joins the world now, so the answer is current.
    if (!state_.ptr && isActiveAndEnabled())
        if (auto* w = scene().findSystem<PhysicsWorld>()) w->impl().flush();
    return state_.ptr && state_.ptr->body ? state_.ptr->body->owner : nullptr;
}

void Collider::shapeChanged() {
    // Without a state there is no shape yet, and the setting is simply stored for when one is
    // built.
    if (state_.ptr) state_.ptr->world->rebuildCollider(*this);
}

}  // namespace engine
