#pragma once
// The trailer's side of a hitch: its attachment point (the kingpin) and the vehicle towing it. Linked, its
// brakes follow the towing vehicle; unlinked, it brakes as the trailer it is towed behind, or else stands on its
// handbrake.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class VehicleController;

class TrailerModule {
public:
    TrailerModule() = default;
    // A copy starts unlinked: the towing vehicle stays with the original.
    TrailerModule(const TrailerModule& o)
        : attachmentPoint(o.attachmentPoint), initialized(o.initialized), attached(o.attached), detached(o.detached) {}
    TrailerModule& operator=(const TrailerModule&) = delete;

    Ref<GameObject> attachmentPoint;
    // The trailer ahead when this one is towed behind another trailer (a converter dolly, a second trailer), set by
    // whoever joins the two: so a train of trailers brakes and parks as its first does. A copy starts without.
    Ref<VehicleController> towedBehind;

    bool isAttached() const;
    VehicleController* towingVehicle() const;
    // The free hitch in range attaches this trailer at once. False when none is in range.
    bool attachNow(VehicleController& self);

    Event<> initialized;
    Event<VehicleController&> attached;  // the towing vehicle
    Event<VehicleController&> detached;

    // The trailer's own attach request: the free hitch in range takes it at once; the flag is cleared.
    void step(VehicleController& self);

private:
    friend class TrailerHitchModule;
    Ref<VehicleController> towing_;
};

}  // namespace engine
