/*
 * Joins a towing vehicle to a trailer and keeps a physics joint between their two points for as
 * long as the link lasts. Each step first ends links that cannot go on, then answers the
 * attach/detach flags, and otherwise lets keepJoint build, move or drop the joint. The link is
 * stored on both sides, as trailer_ here and towing_ in the trailer's module, so attach and detach
 * must change the two together. Link and joint are separate: a pair stays linked without a joint
 * while a body is absent or another joint holds it.
 */
#include "engine/vehicle/TrailerHitchModule.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

namespace {

// Without a point of its own a vehicle is measured and held at its own origin, so callers never
// get null.
GameObject* pointOf(const Ref<GameObject>& point, VehicleController& owner) {
    GameObject* g = point.get();
    return g ? g : &owner.gameObject();
}

// With a fixed step of 0.02 s this is 0.01 m a step, so a gap of 0.3 m closes in about 30 steps.
constexpr float kPullInSpeed = 0.5f;  // m/s

bool usable(VehicleController* v) { return v && v->gameObject().activeInHierarchy() && !v->gameObject().destroying(); }

// Whether a joint other than `ours` joins the two bodies, either way round.
bool otherJointJoins(Rigidbody& a, Rigidbody& b, const ConfigurableJoint* ours) {
    // A joint sits on one body and names the other, so both orders are searched. Disabled joints
    // do not count.
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}})
        for (Joint* j : self->gameObject().getComponents<Joint>())
            if (j != ours && j->enabled() && j->connectedBody.get() == other) return true;
    return false;
}

}  // namespace

bool TrailerHitchModule::isAttached() const { return trailer_.get() != nullptr; }

VehicleController* TrailerHitchModule::attachedTrailer() const { return trailer_.get(); }

ConfigurableJoint* TrailerHitchModule::joint() const { return joint_.get(); }

// The range includes its limit, and of two trailers at the same distance the first one found wins.
// TrailerModule relies on this choice too, so both sides agree on which pair a request means.
VehicleController* TrailerHitchModule::trailerInRange(VehicleController& self) const {
    Vec3 at = pointOf(attachmentPoint, self)->transform().position();
    VehicleController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (VehicleController* v : self.scene().findObjectsOfType<VehicleController>()) {
        if (v == &self || !v->modules().trailer || v->modules().trailer->isAttached()) continue;
        float d = distance(at, pointOf(v->modules().trailer->attachmentPoint, *v)->transform().position());
        if (d <= range && d < bestDistance) {
            best = v;
            bestDistance = d;
        }
    }
    return best;
}

// Distance is not checked here, so a direct call can link a pair that is far apart; keepJoint then
// draws the points together. Both sides and the joint are set before the events, so listeners see
// the finished link.
bool TrailerHitchModule::attach(VehicleController& self, VehicleController& trailer) {
    if (isAttached() || &trailer == &self || !trailer.modules().trailer || trailer.modules().trailer->isAttached())
        return false;
    trailer_ = &trailer;
    trailer.modules().trailer->towing_ = &self;
    keepJoint(self, trailer);
    attached.invoke(trailer);
    trailer.modules().trailer->attached.invoke(self);
    return true;
}

void TrailerHitchModule::detach() {
    VehicleController* trailer = trailer_.get();
    dropJoint();
    trailer_.reset();
    if (!trailer) return;
    // Read before towing_ is cleared below, because the trailer's own event still has to name the
    // vehicle it left.
    VehicleController* towing = trailer->modules().trailer ? trailer->modules().trailer->towingVehicle() : nullptr;
    if (trailer->modules().trailer) trailer->modules().trailer->towing_.reset();
    detached.invoke(*trailer);
    if (towing && trailer->modules().trailer) trailer->modules().trailer->detached.invoke(*towing);
}

void TrailerHitchModule::dropJoint() {
    if (ConfigurableJoint* j = joint_.get()) {
        j->setEnabled(false);  // out of the world now; the component goes at the end of the frame
        j->scene().destroy(j);
    }
    joint_.reset();
}

void TrailerHitchModule::keepJoint(VehicleController& self, VehicleController& trailer) {
    Rigidbody* a = self.body();
    Rigidbody* b = trailer.body();
    if (!a || !b) return dropJoint();
    // Another joint takes precedence over this one. The link stays, and a later step builds the
    // joint again once the other is gone or disabled.
    if (otherJointJoins(*a, *b, joint_.get())) return dropJoint();
    Vec3 hitchPoint = pointOf(attachmentPoint, self)->transform().position();
    // Taken in the trailer's local space, the space of connectedAnchor, so the gap below does not
    // change as the trailer moves.
    Vec3 kingpin = b->transform().inverseTransformPoint(
        pointOf(trailer.modules().trailer->attachmentPoint, trailer)->transform().position());
    if (ConfigurableJoint* j = joint_.get()) {
        // Draws the trailer's point in to the hitch at a walking pace instead of snapping it across.
        Vec3 gap = kingpin - j->connectedAnchor;
        float step = kPullInSpeed * self.engine().time().fixedDeltaTime;
        // The last part of the way is set exactly, so the anchor cannot overshoot: with a step of
        // 0.01 m, a gap of 0.004 m goes straight to the kingpin.
        if (gap.length() > 1e-4f) j->connectedAnchor = gap.length() <= step ? kingpin : j->connectedAnchor + gap.normalized() * step;
        return;
    }
    auto* j = a->gameObject().addComponent<ConfigurableJoint>();
    j->connectedBody = b;
    j->anchor = a->transform().inverseTransformPoint(hitchPoint);
    // Built where the hitch point is now, on the trailer's side: no jolt at the link.
    j->connectedAnchor = b->transform().inverseTransformPoint(hitchPoint);
    j->xMotion = j->yMotion = j->zMotion = JointMotion::Locked;
    j->angularXMotion = j->angularYMotion = j->angularZMotion = JointMotion::Free;
    joint_ = j;
}

void TrailerHitchModule::step(VehicleController& self) {
    if (ConfigurableJoint* leftover = copiedJoint_.get()) {
        leftover->setEnabled(false);
        leftover->scene().destroy(leftover);
    }
    copiedJoint_.reset();
    VehicleController* trailer = trailer_.get();
    // No detached event is raised here, as there is no trailer left to hand to the listeners.
    if (trailer_ && !trailer) {
        dropJoint();
        trailer_.reset();
    }
    if (trailer && !usable(trailer)) {
        detach();
        trailer = nullptr;
    }
    bool& own = self.input().trailerAttachDetach;
    if (trailer) {
        bool& theirs = trailer->input().trailerAttachDetach;
        if (own || theirs) {
            // Both flags go together. If the trailer's stayed set, its own module would take it as
            // a new request once free and link the pair again.
            own = theirs = false;
            return detach();
        }
        return keepJoint(self, *trailer);
    }
    // A free hitch looks for a trailer only when asked (a trailer's own request comes through its module).
    if (!own) return;
    // Cleared before the search, so a request with no trailer in range lapses instead of waiting
    // for one.
    own = false;
    VehicleController* candidate = trailerInRange(self);
    if (!candidate) return;
    // Left set, this flag would read as a request to detach at the next step.
    candidate->input().trailerAttachDetach = false;
    attachAttempted.invoke(*candidate);
    attach(self, *candidate);
}

}  // namespace engine
