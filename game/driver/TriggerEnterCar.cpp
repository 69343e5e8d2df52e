/*
 * Connects an arriving driver's EnterExitSystem to the HUD buttons and the gamepad. Arrival stores
 * the system, arms the gamepad button and adds the click listeners; departure disarms it and hides
 * the enter button. The driver's own system still decides whether a press starts anything.
 */
#include "game/driver/TriggerEnterCar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/driver/EnterExitSystem.h"
#include "game/presentation/HUDGame.h"

using namespace engine;

namespace game {

namespace {

void showButton(const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->gameObject().setActive(shown);
}

}  // namespace

void TriggerEnterCar::update() {
    // EnterExitSystem refuses a trigger whose EnterExitCube is empty, and on leaving compares it
    // with the trigger's own object, so it must point here.
    EnterExitCube = &gameObject();
    if (!engine().input().getGamepadButtonDown(kGamepadEnterButton) || !isActived) return;
    EnterExitSystem* driver = enterCar.get();
    if (!driver) return;
    driver->OnEnterButtonPressed();
    isActived = false;
    Log::warning("Pressionando o Y");
}

void TriggerEnterCar::onTriggerEnter(Collider& other) {
    if (auto* system = other.gameObject().getComponent<EnterExitSystem>()) enterCar = system;
    if (!other.gameObject().compareTag("Player")) return;
    isActived = true;
    HUDGame* h = hud.get();
    // Without the HUD there is nothing to show or bind; the driver's own key still works.
    if (!h) return;
    showButton(h->EnterExitCar, true);
    EnterExitSystem* driver = enterCar.get();
    if (!driver) return;
    if (Button* b = h->EnterExitCar.get()) b->onClick.addListener(*driver, [driver] { driver->OnEnterButtonPressed(); });
    if (Button* b = h->exitCarButton.get()) b->onClick.addListener(*driver, [driver] { driver->OnExitButtonPressed(); });
}

void TriggerEnterCar::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    isActived = false;
    HUDGame* h = hud.get();
    if (!h) return;
    showButton(h->EnterExitCar, false);
    if (!enterCar) return;
    // The exit button keeps its listener, as the driver needs it in the cab. This call clears all
    // the enter button's listeners, whoever added them.
    if (Button* b = h->EnterExitCar.get()) b->onClick.removeAllListeners();
}

}  // namespace game
