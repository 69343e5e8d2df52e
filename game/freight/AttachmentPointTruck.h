#pragma once
// A truck-side trigger hitch that a scene places and fills (`joint` among its references): a collider whose own
// object carries AttachPointTrailer joins its rigid body to `joint` with the six motion kinds of
// `jointRestrictions`. Rigging never adds it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class AttachmentPointTruck : public engine::Component {
public:
    struct JointRestrictions {
        engine::JointMotion motionX = engine::JointMotion::Locked, motionY = engine::JointMotion::Locked,
                            motionZ = engine::JointMotion::Locked;
        engine::JointMotion angularMotionX = engine::JointMotion::Locked,
                            angularMotionY = engine::JointMotion::Locked,
                            angularMotionZ = engine::JointMotion::Locked;

        void Set(engine::ConfigurableJoint& configurableJoint) const;
        void Get(const engine::ConfigurableJoint& configurableJoint);
        // Frees all six on the joint; the record keeps its values.
        void Reset(engine::ConfigurableJoint& configurableJoint) const;
    };

    engine::Ref<engine::Rigidbody> rb;
    // A trailer is attached.
    bool attachmentPoint = false;
    engine::Ref<engine::ConfigurableJoint> joint;
    JointRestrictions jointRestrictions;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void configurarAttahTruck();
    void AttachTrailer();
};

}  // namespace game
