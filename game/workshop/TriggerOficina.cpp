/*
 * Shows the workshop menu when an object tagged as a vehicle enters the zone and hides it when one
 * leaves, tying the mass slider to that vehicle's RigidbodyConfig in between.
 */
#include "game/workshop/TriggerOficina.h"

#include "engine/physics/Collider.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/workshop/HUDOficina.h"

namespace game {

void TriggerOficina::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    HUDOficina* hud = hudOf.get();
    if (!hud || !g.compareTag("Vehicle")) return;
    if (hud->oficinaMenu) hud->oficinaMenu->setActive(true);
    auto* rig = g.getComponent<RigidbodyConfig>();
    if (!rig || !hud->slideMass) return;
    // Entering does not apply the slider's present value; the mass changes at its next movement.
    hud->slideMass->onValueChanged.addListener(*rig, [rig](float value) { rig->changeRig(value); });
}

void TriggerOficina::onTriggerExit(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    HUDOficina* hud = hudOf.get();
    if (!hud || !g.compareTag("Vehicle")) return;
    if (hud->oficinaMenu) hud->oficinaMenu->setActive(false);
    // This clears every listener on the slider, not just the one added on entry.
    if (g.getComponent<RigidbodyConfig>() && hud->slideMass) hud->slideMass->onValueChanged.removeAllListeners();
}

}  // namespace game
