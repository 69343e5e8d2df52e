/*
 * Couples a trailer to this hitch through a joint placed on the trailer's body.
 * AttachTrailerManual hands its collider to AttachTrailer, which moves the trailer, sets up the
 * joint and raises the attach event; DetachTrailer undoes the coupling. The attached flag and the
 * joint reference work together: fixedUpdate reads a set flag with an empty joint as a lost
 * coupling and detaches.
 */
#include "game/freight/TrailerHitchMono.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

using engine::Log;

void TrailerHitchMono::start() {
    rb = getComponent<engine::Rigidbody>();
    if (!attachmentPoint) Log::error("AttachmentPoint não está definido!");
}

void TrailerHitchMono::fixedUpdate() {
    if (attached && !joint) DetachTrailer();
}

void TrailerHitchMono::AttachTrailerManual() {
    if (!manualTrailerCollider) {
        Log::warning("ManualTrailerCollider não está definido!");
        return;
    }
    AttachTrailer(manualTrailerCollider.get());
}

void TrailerHitchMono::AttachTrailer(engine::Collider* trailerCollider) {
    if (attached || !trailerCollider || !attachmentPoint) return;
    auto* trailer = trailerCollider->gameObject().getComponentInParent<engine::Rigidbody>(true);
    if (!trailer) {
        Log::warning("Trailer precisa ter Rigidbody!");
        return;
    }
    engine::Vec3 point = attachmentPoint->transform().position();
    engine::Vec3 offset = point - trailerCollider->transform().position();
    // Shifts the whole trailer so that its collider lands on the hitch point, keeping its
    // rotation: with the point at z = -4 and the collider at z = -10, a body at z = -16 moves by 6
    // to z = -10.
    trailer->teleport(trailer->transform().position() + offset, trailer->transform().rotation());
    auto* j = trailer->getComponent<engine::ConfigurableJoint>();
    if (!j) j = trailer->gameObject().addComponent<engine::ConfigurableJoint>();
    j->connectedBody = rb;
    j->anchor = trailer->transform().inverseTransformPoint(point);
    // The attachment point in the truck's frame now, so the bodies stay where the attach left them.
    j->connectedAnchor = rb ? rb->transform().inverseTransformPoint(point) : point;
    j->xMotion = j->yMotion = j->zMotion = engine::JointMotion::Locked;
    j->angularXMotion = j->angularYMotion = engine::JointMotion::Locked;
    // Only this axis depends on useHingeJoint: true locks it, false leaves the trailer free to
    // turn about it.
    j->angularZMotion = useHingeJoint ? engine::JointMotion::Locked : engine::JointMotion::Free;
    j->breakForce = breakForce;
    j->enableCollision = true;
    joint = j;
    attached = true;
    onTrailerAttach.invoke();
    Log::info("Trailer anexado manualmente!");
}

void TrailerHitchMono::DetachTrailer() {
    if (!attached) return;
    // The joint may be gone already, as when fixedUpdate calls; then only the state is cleared and
    // the event raised.
    if (engine::ConfigurableJoint* j = joint.get()) {
        j->setEnabled(false);
        j->scene().destroy(j);
    }
    joint.reset();
    attached = false;
    onTrailerDetach.invoke();
    Log::info("Trailer desanexado!");
}

}  // namespace game
