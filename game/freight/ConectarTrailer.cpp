/*
 * Couples a truck to a trailer through one ConfigurableJoint used in two stages: tied to the world
 * to hold the truck, then given the trailer's body. Trigger entry stores the kingpin's collider,
 * config and body, arms the button and prepares the joint; the click reads those stored
 * references, so entry has to come first. The physics step watches the same references and undoes
 * either stage when its partner goes. The vehicle layer keeps a separate link for the pair, so
 * hitching and unhitching both check it before changing it.
 */
#include "game/freight/ConectarTrailer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/LightsManager.h"
#include "game/freight/TrailerJoint.h"

namespace game {

using engine::Log;

namespace {

bool usable(const engine::GameObject& g) { return g.activeInHierarchy() && !g.destroying(); }

}  // namespace

// The joint has to sit on the truck's body, not on this hitch object: the assigned vehicle comes
// first, then a Rigidbody found among the parents, then this object as a last resort.
engine::GameObject* ConectarTrailer::truckObject() const {
    if (engine::VehicleController* vc = caminhao.get()) return &vc->gameObject();
    auto* rb = gameObject().getComponentInParent<engine::Rigidbody>(true);
    return rb ? &rb->gameObject() : &gameObject();
}

bool ConectarTrailer::layerLinked(const engine::VehicleController* trailer) const {
    engine::VehicleController* vc = caminhao.get();
    return vc && trailer && vc->modules().hitch && vc->modules().hitch->attachedTrailer() == trailer;
}

// The stored collider counts while it is still active, so a kingpin that was hidden or destroyed
// reads as out of range even though onTriggerExit did not clear it.
bool ConectarTrailer::kingpinInRange() const {
    engine::Collider* c = inRange_.get();
    return c && c->isActiveAndEnabled() && !c->gameObject().destroying();
}

bool ConectarTrailer::trailerGone() const {
    engine::Rigidbody* rb = rbTrailer.get();
    return !rb || !usable(rb->gameObject());
}

void ConectarTrailer::showButton(bool show) {
    if (engine::Button* b = engate.get()) b->gameObject().setActive(show);
}

void ConectarTrailer::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(kKingpinTag)) return;
    auto* config = other.getComponent<ReboqueConfig>();
    if (!config) {
        Log::warning("ReboqueConfig não encontrado no objeto com tag EngateReboque.");
        return;
    }
    inRange_ = &other;
    rbConfigTrailer = config;
    config->pegarComponents();
    // Triggers report overlaps but do not push, so these boxes cannot hold the truck off the
    // trailer.
    for (auto& box : config->boxCollider)
        if (box) box->setTrigger(true);
    if (engate && !engatado) {
        showButton(true);
        // Cleared first, so that entering the sphere repeatedly does not stack several connect
        // calls on one click.
        engate->onClick.removeAllListeners();
        engate->onClick.addListener(*this, [this] { conectarReboque(); });
    }
    engine::GameObject* body = config->trailer.get();
    if (auto* rb = body ? body->getComponent<engine::Rigidbody>() : nullptr)
        rbTrailer = rb;
    else
        Log::warning("Rigidbody do trailer não encontrado!");
    // prepararJoint clears connectedBody on an existing joint, so running it while hitched would
    // release the trailer and pin the truck to the world.
    if (engatado) return;
    prepararJoint();
    state_ = State::InRange;
}

void ConectarTrailer::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(kKingpinTag)) return;
    // Another kingpin leaving the sphere does not erase the one stored last.
    if (inRange_.get() == &other) inRange_.reset();
    if (engine::Button* b = engate.get()) {
        b->gameObject().setActive(false);
        b->onClick.removeAllListeners();
    }
    if (!engatado) dropHeldJoint();
}

void ConectarTrailer::prepararJoint() {
    engine::GameObject* truck = truckObject();
    engine::ConfigurableJoint* j = joint.get();
    if (!j) joint = j = truck->addComponent<engine::ConfigurableJoint>();
    engine::Vec3 hitch = (attachmentPoinTruck ? attachmentPoinTruck.get() : &gameObject())->transform().position();
    j->connectedBody.reset();
    // With the hitch at world (10, 1, 5) and an unrotated, unscaled truck at (10, 0, 8), the
    // anchor is (0, 1, -3) and the connected anchor stays (10, 1, 5).
    j->anchor = truck->transform().inverseTransformPoint(hitch);
    // No connected body yet: tied to the world at the hitch, so the truck stands at the kingpin.
    j->connectedAnchor = hitch;
    trailerJointValues(*j);
    Log::info("Joint preparado no caminhão.");
}

// A joint still tied to the world (no trailer connected) goes, so the truck drives off.
void ConectarTrailer::dropHeldJoint() {
    engine::ConfigurableJoint* j = joint.get();
    if (!j || j->connectedBody) return;
    // Disabled before it is destroyed, so the hold ends without depending on when the destruction
    // takes effect.
    j->setEnabled(false);
    j->scene().destroy(j);
    joint.reset();
    state_ = State::Free;
}

void ConectarTrailer::conectarReboque() {
    engine::ConfigurableJoint* j = joint.get();
    if (!j) {
        Log::warning("ConfigurableJoint não está configurado! Chame prepararJoint() antes.");
        return;
    }
    engine::Rigidbody* rb = rbTrailer.get();
    if (!rb) {
        Log::warning("Rigidbody do trailer não encontrado!");
        dropHeldJoint();
        return;
    }
    engine::Vec3 hitch = (attachmentPoinTruck ? attachmentPoinTruck.get() : &gameObject())->transform().position();
    engine::Vec3 at = rb->transform().position();
    // Height and rotation stay the trailer's own: with the hitch at (10, 1.2, 5), a trailer at
    // (11, 0.4, 7) moves to (10, 0.4, 5).
    rb->teleport({hitch.x, at.y, hitch.z}, rb->transform().rotation());
    j->connectedBody = rb;
    // Zero in the trailer's frame is its origin, the point just placed at the hitch's x and z.
    j->connectedAnchor = {};
    engatado = true;
    state_ = State::Hitched;
    engine::VehicleController* truck = caminhao.get();
    engine::VehicleController* trailer = rbConfigTrailer ? rbConfigTrailer->vh.get() : nullptr;
    // The layer toggles its link on each flag: raised only while it has not linked this pair.
    bool linked = layerLinked(trailer);
    if (trailer) {
        if (truck && !linked) {
            if (truck->modules().hitch && attachmentPoinTruck) truck->modules().hitch->attachmentPoint = attachmentPoinTruck;
            truck->input().trailerAttachDetach = true;
        }
        if (engate) engate->onClick.addListener(*this, [this] { desconectarReboque(); });
        auto* own = trailer->getComponent<engine::LightsManager>();
        auto* lead = truck ? truck->getComponent<engine::LightsManager>() : nullptr;
        // The trailer's lights take over the truck's current state, so both match from the moment
        // of coupling.
        if (own && lead) own->setState(lead->state());
        if (!linked) trailer->input().trailerAttachDetach = true;
    }
    Log::info("Pegou o vehicle controller do caminhao");
    Log::info("Trailer conectado via ConfigurableJoint.");
}

void ConectarTrailer::desconectarReboque() {
    if (engine::ConfigurableJoint* j = joint.get()) {
        j->connectedBody.reset();
        j->setEnabled(false);
        j->scene().destroy(j);
    }
    joint.reset();
    engatado = false;
    if (engine::Rigidbody* rb = rbTrailer.get()) {
        for (engine::Collider* c : rb->gameObject().getComponentsInChildren<engine::Collider>()) c->setEnabled(true);
        // The layer would join a pair it still links once no joint does.
        auto* trailer = rb->getComponent<engine::VehicleController>();
        // layerLinked is true only when the truck and its hitch module exist, so this chain needs
        // no null checks.
        if (layerLinked(trailer)) caminhao->modules().hitch->detach();
    }
    if (engate) showButton(true);
    state_ = State::Unhitched;
    Log::info("Trailer desconectado.");
}

// Handles losses that bring no trigger event. A hitched pair is undone when its joint, connected
// body or trailer goes; an unhitched truck still held by a prepared joint is released when the
// kingpin goes.
void ConectarTrailer::fixedUpdate() {
    if (engatado) {
        engine::ConfigurableJoint* j = joint.get();
        if (j && j->connectedBody && !trailerGone()) return;
        desconectarReboque();
        if (!kingpinInRange()) showButton(false);
        return;
    }
    if (joint && !joint->connectedBody && !kingpinInRange()) dropHeldJoint();
}

}  // namespace game
