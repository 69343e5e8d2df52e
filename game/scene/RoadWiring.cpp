// The road services tied to the other subsystems: a station trigger on every fuel station of both maps, the
// pop-ups handed to the interface record with their buttons, and what the tow service reads.
#include "engine/core/Scene.h"
#include "game/freight/FuelTrigger.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/Guincho.h"
#include "game/freight/WithoutFuelPopUp.h"
#include "game/presentation/HUDGame.h"
#include "game/scene/SceneWiring.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

namespace {

void wireStations(const MapRecord& map, engine::GameObject* menu) {
    for (engine::GameObject* station : map.fuelStations) station->addComponent<FuelTrigger>()->menuGasolina = menu;
}

// Bound with the scene: a copy of the pop-up keeps these.
void wireWithoutFuel(const SceneParts& p) {
    const RoadScene& r = p.road;
    HUDGame* hud = p.records.hudGame;
    PexloManager* pexlo = p.shell.pexlo;
    hud->withoutfuelPopUp = r.withoutfuelPopUp;
    if (hud->hudGeral && r.withoutfuelPopUp) r.withoutfuelPopUp->setParent(hud->hudGeral.get(), false);
    if (WithoutFuelPopUp* w = r.withoutFuel) {
        if (w->btnGuincho) w->btnGuincho->onClick.addPersistentListener(*hud, [hud] { hud->CreatePopUpGuinho(); });
        if (w->btnRefuelAds && pexlo)
            w->btnRefuelAds->onClick.addPersistentListener(*pexlo, [pexlo] { pexlo->abastecerAds(); });
    }
}

}  // namespace

void wireRoad(const SceneParts& p) {
    wireStations(p.world.map1, p.road.menuGasolina);
    wireStations(p.world.map2, p.road.menuGasolina);
    if (p.records.hudGame) {
        wireWithoutFuel(p);
        p.records.hudGame->popUpGuincho = p.road.popUpGuincho;
    }
    if (Guincho* g = p.freight.guincho) {
        g->hud = p.records.hudGame;
        g->hudf = p.freight.fretes;
        g->selecao = p.trucks.selecao;
        // Map 1 is the one shown when the scene is built; the map switch hands over the shown map's points.
        g->pontosSpawn.assign(p.world.map1.towPoints.begin(), p.world.map1.towPoints.end());
    }
}

}  // namespace game
