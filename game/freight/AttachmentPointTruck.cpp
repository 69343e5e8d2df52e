/*
 * Couples a trailer to a truck by trigger. At start the component adds a trigger box to its
 * object; when a marked collider enters, the trailer's body is stored in `rb` and AttachTrailer
 * ties it to the joint with the configured motion kinds.
 */
#include "game/freight/AttachmentPointTruck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/freight/AttachPointTrailer.h"

namespace game {

void AttachmentPointTruck::JointRestrictions::Set(engine::ConfigurableJoint& j) const {
    j.xMotion = motionX;
    j.yMotion = motionY;
    j.zMotion = motionZ;
    j.angularXMotion = angularMotionX;
    j.angularYMotion = angularMotionY;
    j.angularZMotion = angularMotionZ;
}

// The reverse of Set: overwrites the record with the joint's present kinds.
void AttachmentPointTruck::JointRestrictions::Get(const engine::ConfigurableJoint& j) {
    motionX = j.xMotion;
    motionY = j.yMotion;
    motionZ = j.zMotion;
    angularMotionX = j.angularXMotion;
    angularMotionY = j.angularYMotion;
    angularMotionZ = j.angularZMotion;
}

void AttachmentPointTruck::JointRestrictions::Reset(engine::ConfigurableJoint& j) const {
    j.xMotion = j.yMotion = j.zMotion = engine::JointMotion::Free;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = engine::JointMotion::Free;
}

void AttachmentPointTruck::start() { configurarAttahTruck(); }

// Each call adds another box, so it is meant to run once, from start.
void AttachmentPointTruck::configurarAttahTruck() { gameObject().addComponent<engine::BoxCollider>()->setTrigger(true); }

void AttachmentPointTruck::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (!g.getComponent<AttachPointTrailer>()) return;
    auto* body = g.getComponent<engine::Rigidbody>();
    // Only the marker's own object is asked, as the marker sits on the trailer's body.
    if (!body) {
        engine::Log::warning("AttachPointTrailer sem Rigidbody: ", g.name());
        return;
    }
    // Held kinematic while the joint is set up; AttachTrailer releases it as its last step.
    body->setKinematic(true);
    // Must be stored before AttachTrailer, which takes the body from this field.
    rb = body;
    AttachTrailer();
}

void AttachmentPointTruck::AttachTrailer() {
    if (engine::ConfigurableJoint* j = joint.get()) {
        j->connectedBody = rb;
        jointRestrictions.Set(*j);
    }
    attachmentPoint = true;
    if (rb) rb->setKinematic(false);
}

}  // namespace game
