#pragma once
// A truck-side hitch with a manual attach and an automatic detach once its joint is gone (destroyed or broken
// under `breakForce`). A scene places it and fills its references; rigging never adds it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TrailerHitchMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> attachmentPoint;
    uint32_t trailerLayer = 0;  // layer mask, read by nothing
    engine::Ref<engine::Collider> manualTrailerCollider;
    bool detachable = true;  // read by nothing
    float breakForce = engine::kInfinity;  // newtons
    bool useHingeJoint = false;
    engine::Event<> onTrailerAttach, onTrailerDetach;
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Ref<engine::Rigidbody> rb;
    bool attached = false;

    // After the scene filled the references.
    void start() override;
    void fixedUpdate() override;

    void AttachTrailerManual();
    void DetachTrailer();
    void AttachTrailer(engine::Collider* trailerCollider);
};

}  // namespace game
