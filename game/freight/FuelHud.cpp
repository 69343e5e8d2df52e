/*
 * Runs a refuelling menu from button clicks, presses on the menu and the frame loop. The opening
 * click shows the turn-off panel while the engine runs and the refuel panel once it is off. A
 * press sets isHoldingRefuel, and update then pumps and charges a little per frame until release,
 * a full tank or too little money clears it. awake has to run before a label update with a tank,
 * because UpdateUI reads the number format it creates.
 */
#include "game/freight/FuelHud.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventTrigger.h"
#include "game/freight/Gasolina.h"
#include "game/shell/Dinheiro.h"

namespace game {

void FuelHud::awake() {
    format_ = engine::NumberFormat::device(engine().service<engine::SettingsStore>());
    // Pressing anywhere on the menu pumps too. Bound here, per copy: the scene's listeners would act on the
    // template.
    if (auto* trigger = getComponent<engine::EventTrigger>()) {
        trigger->addListener(engine::EventTriggerType::PointerDown, *this,
                             [this](const engine::PointerEventData&) { StartRefuel(); });
        trigger->addListener(engine::EventTriggerType::PointerUp, *this,
                             [this](const engine::PointerEventData&) { StopRefuel(); });
    }
}

void FuelHud::start() {
    UpdateUI();
    if (btnRefuel) btnRefuel->onClick.addListener(*this, [this] { OpenRefuel(); });
    if (turnOffTruck) turnOffTruck->onClick.addListener(*this, [this] { TurnOffTruck(); });
}

void FuelHud::update() {
    if (isHoldingRefuel && gasolina) pump_(engine().time().deltaTime);
}

void FuelHud::pump_(float seconds) {
    Gasolina& tank = *gasolina;
    const float missing = tank.capacity - tank.amount;
    if (missing <= 0) {
        StopRefuel();
        return;
    }
    // Capped at the room left. At 0.8 litres per second and 6.5 reais per litre, a 0.5 s frame
    // gives 0.4 litres for 2.60; with 0.1 litres missing it gives 0.1 for 0.65.
    const float litres = std::min(litersPerSecond * seconds, missing);
    const float cost = fuelPrice * litres;
    if (!dinheiro) return;
    // Short of money: the pump stops with no message and this frame is not charged.
    if (dinheiro->dinheiro < cost) {
        StopRefuel();
        return;
    }
    tank.Refuel(litres);
    dinheiro->diminuirDinheiro(cost);
    totalSpent += cost;
    UpdateUI();
}

void FuelHud::UpdateUI() {
    Gasolina* tank = gasolina.get();
    if (!tank) return;
    const engine::NumberFormat& f = *format_;
    const std::string litres = f.fixed(tank->amount, 0) + "L";
    const std::string missing = f.fixed(tank->capacity - tank->amount, 0) + " L";
    for (auto& label : fuel)
        if (label) label->setText(litres);
    for (auto& label : capacity)
        if (label) label->setText(missing);
    if (price) price->setText("R$ " + f.fixed(totalSpent, 2));
    // A tank with zero capacity would divide by zero, so the bar keeps its last fill.
    if (fuelFill && tank->capacity != 0) fuelFill->setFillAmount(tank->amount / tank->capacity);
}

void FuelHud::showRefuelPanel_(bool refuel) {
    if (panelTurnOff) panelTurnOff->setActive(!refuel);
    if (panelRefuel) panelRefuel->setActive(refuel);
}

void FuelHud::OpenRefuel() {
    if (!gasolina) return;
    const bool off = !gasolina->engineRunning;
    showRefuelPanel_(off);
    if (off) UpdateUI();
}

void FuelHud::TurnOffTruck() {
    if (gasolina) gasolina->StopEngine();
    showRefuelPanel_(true);
    UpdateUI();
}

void FuelHud::StartRefuel() {
    // The button and the menu can both report one press; the second is ignored, so the loop sound
    // does not restart.
    if (!gasolina || isHoldingRefuel) return;
    isHoldingRefuel = true;
    if (audioSource && fuelingLoop) {
        audioSource->setClip(fuelingLoop);
        audioSource->setLoop(true);
        audioSource->play();
    }
}

void FuelHud::StopRefuel() {
    // Release may follow a stop that pump_ already made, and this keeps the stop sound from
    // playing twice.
    if (!isHoldingRefuel) return;
    isHoldingRefuel = false;
    if (!audioSource) return;
    audioSource->stop();
    audioSource->setLoop(false);
    if (fuelingStop) audioSource->playOneShot(fuelingStop);
}

void FuelHud::CloseMenu(engine::GameObject* menu) {
    if (menu) scene().destroy(menu);
}

}  // namespace game
