#pragma once
// The refuel menu of a fuel station, one copy per open menu. Fuel is pumped while the player holds the refuel
// button (or the menu itself), at `fuelPrice` reais per litre and `litersPerSecond`, each frame's litres paid
// from the balance as they go in. The station hands over the tank and the balance service.
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Gasolina;
class Dinheiro;

class FuelHud : public engine::Component {
public:
    engine::Ref<engine::Button> btnRefuel;
    engine::Ref<engine::Button> turnOffTruck;
    engine::Ref<engine::Button> closeMenu;
    // Exactly one of the two panels shows.
    engine::Ref<engine::GameObject> panelTurnOff;
    engine::Ref<engine::GameObject> panelRefuel;
    // Litres in the tank, and litres missing to a full tank.
    std::vector<engine::Ref<engine::Text>> fuel;
    std::vector<engine::Ref<engine::Text>> capacity;
    // Money spent in this menu copy.
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Image> fuelFill;
    engine::Ref<Gasolina> gasolina;
    engine::Ref<Dinheiro> dinheiro;
    float fuelPrice = 6.5f;        // reais per litre
    float litersPerSecond = 0.8f;  // pump rate
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr fuelingLoop;
    engine::AudioClipPtr fuelingStop;
    bool isHoldingRefuel = false;
    float totalSpent = 0;  // reais

    void awake() override;
    // Before the first frame: the labels, the refuel button's click and the turn-off button.
    void start() override;
    // Pumps while held.
    void update() override;

    void UpdateUI();
    void OpenRefuel();
    void TurnOffTruck();
    void StartRefuel();
    void StopRefuel();
    void CloseMenu(engine::GameObject* menu);

private:
    void showRefuelPanel_(bool refuel);
    void pump_(float seconds);

    // The device's number format, read when the copy is made.
    std::optional<engine::NumberFormat> format_;
};

}  // namespace game
