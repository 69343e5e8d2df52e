#pragma once
// The road services' part of the scene: the refuel menu template the fuel stations copy, the out-of-fuel pop-up,
// the tow pop-up template (laid out for the driving HUD) and the tow service's prices. The wiring step puts the
// stations' triggers on the maps, hands the pop-ups to the interface record and binds their buttons.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/freight/scene_freight.h"

namespace game {

class FuelHud;
class WithoutFuelPopUp;

struct RoadScene {
    // Kept active under an inactive holder, so a top-level copy shows at once.
    engine::GameObject* menuGasolina = nullptr;
    FuelHud* fuelHud = nullptr;
    // Hidden until a tank runs dry; the wiring puts it on the driving HUD canvas.
    engine::GameObject* withoutfuelPopUp = nullptr;
    WithoutFuelPopUp* withoutFuel = nullptr;
    // Kept under an inactive holder; copies go under the driving HUD canvas.
    engine::GameObject* popUpGuincho = nullptr;
};

// Sets the prices of the freight part's tow service too.
RoadScene buildRoadScene(engine::Scene& scene, const FreightScene& freight);
// The pump clips in the content folder.
std::vector<std::string> roadSoundNames();

}  // namespace game
