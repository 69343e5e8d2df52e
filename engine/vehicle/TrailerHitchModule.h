#pragma once
// The towing vehicle's hitch (a fifth wheel). At the first fixed step after the attach/detach flag is set on this
// vehicle or its trailer (both in one step are one request), a free hitch links to the trailer whose attachment
// point lies within range, or a linked pair unlinks; the flags are cleared. While linked, and while no other
// joint joins the two bodies (the game's own hitch), a ConfigurableJoint with the linear motions locked and the
// angular ones free holds the two points together; it is built where the hitch point is and draws the
// trailer's point in at half a metre a second. A trailer destroyed or hidden ends the link at once.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class ConfigurableJoint;
class GameObject;
class VehicleController;

class TrailerHitchModule {
public:
    TrailerHitchModule() = default;
    // A copy (of a copied truck) starts free: the link stays with the original, and the copy of the layer's
    // joint that came with the truck's components goes at the copy's first step.
    TrailerHitchModule(const TrailerHitchModule& o)
        : attachmentPoint(o.attachmentPoint), range(o.range), initialized(o.initialized),
          attachAttempted(o.attachAttempted), attached(o.attached), detached(o.detached), copiedJoint_(o.joint_) {}
    TrailerHitchModule& operator=(const TrailerHitchModule&) = delete;

    // Where the trailer's point is held; by default a child of the vehicle at the preset's offset.
    Ref<GameObject> attachmentPoint;
    float range = 1.2f;  // metres

    bool isAttached() const;
    VehicleController* attachedTrailer() const;
    // Links to this trailer now (it must carry a trailer module). False when it cannot.
    bool attach(VehicleController& self, VehicleController& trailer);
    void detach();
    // The nearest free trailer whose point lies within range, or null.
    VehicleController* trailerInRange(VehicleController& self) const;
    // The layer's own joint, while it holds the pair.
    ConfigurableJoint* joint() const;

    Event<> initialized;
    Event<VehicleController&> attachAttempted;  // a request found this trailer in range
    Event<VehicleController&> attached;
    Event<VehicleController&> detached;

    void step(VehicleController& self);

private:
    void keepJoint(VehicleController& self, VehicleController& trailer);
    void dropJoint();
    Ref<VehicleController> trailer_;
    Ref<ConfigurableJoint> joint_;
    Ref<ConfigurableJoint> copiedJoint_;  // points at the copy's own joint component once the copy is made
};

}  // namespace engine
