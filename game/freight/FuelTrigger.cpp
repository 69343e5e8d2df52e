/*
 * Shows a refuel menu to a tagged vehicle and wires it to that vehicle's tank. Entering looks up
 * the balance object first, because openMenu_ copies that reference into the new menu, and opens a
 * copy only while none is open; leaving destroys it. Whether the engine runs decides which panel
 * shows first, and holding the refuel button down starts the refuelling that its release stops.
 */
#include "game/freight/FuelTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventTrigger.h"
#include "engine/vehicle/VehicleController.h"
#include "game/freight/FuelHud.h"
#include "game/freight/Gasolina.h"
#include "game/shell/Dinheiro.h"

namespace game {

namespace {
constexpr const char* kVehicleTag = "Vehicle";
}

void FuelTrigger::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& root = other.gameObject().root();
    if (!root.compareTag(kVehicleTag)) return;
    dinheiro = scene().findObjectOfType<Dinheiro>(true);
    if (!currentMenu) openMenu_(root);
    engine::Log::info("Entrou na gasolina");
}

void FuelTrigger::openMenu_(engine::GameObject& vehicle) {
    // Without a tank or a template nothing opens and currentMenu stays empty, so the next entry
    // tries again.
    auto* tank = vehicle.getComponent<Gasolina>();
    if (!tank || !menuGasolina) return;
    engine::GameObject* menu = scene().instantiate(*menuGasolina);
    // Recorded before the FuelHud check, so a template without one still counts as open and is
    // destroyed on exit.
    currentMenu = menu;
    auto* hud = menu->getComponent<FuelHud>();
    if (!hud) return;
    hud->dinheiro = dinheiro;
    hud->gasolina = tank;
    auto* vh = vehicle.getComponent<engine::VehicleController>();
    const bool running = vh && vh->engineRunning();
    if (hud->panelTurnOff) hud->panelTurnOff->setActive(running);
    if (hud->panelRefuel) hud->panelRefuel->setActive(!running);
    if (hud->turnOffTruck) hud->turnOffTruck->onClick.addListener(*hud, [hud] { hud->TurnOffTruck(); });
    if (hud->closeMenu)
        hud->closeMenu->onClick.addListener(*this, [this] {
            if (currentMenu) scene().destroy(currentMenu.get());
        });
    if (engine::Button* button = hud->btnRefuel.get()) {
        auto* trigger = button->getComponent<engine::EventTrigger>();
        if (!trigger) trigger = button->gameObject().addComponent<engine::EventTrigger>();
        // Emptied before the two listeners are added, so entries the template's trigger already
        // carried do not act beside them.
        trigger->clearEntries();
        trigger->addListener(engine::EventTriggerType::PointerDown, *hud,
                             [hud](const engine::PointerEventData&) { hud->StartRefuel(); });
        trigger->addListener(engine::EventTriggerType::PointerUp, *hud,
                             [hud](const engine::PointerEventData&) { hud->StopRefuel(); });
    }
}

void FuelTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().root().compareTag(kVehicleTag) || !currentMenu) return;
    scene().destroy(currentMenu.get());
    currentMenu.reset();
}

}  // namespace game
