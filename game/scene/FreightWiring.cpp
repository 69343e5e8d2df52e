// The freight jobs' references into the other subsystems: the catalogue, dealership, loading screen, map switch
// and balance; the maps' zones, points, icons and GPS; the shared record's trailer spots.
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/SelecaoReboque.h"
#include "game/freight/TriggerEntregaCarga.h"
#include "game/freight/triggerTrabalho.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/NewMapActivate.h"
#include "game/scene/SceneWiring.h"
#include "game/shell/Carregamento.h"
#include "game/shell/Dinheiro.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

namespace {

template <class T>
std::vector<engine::Ref<T>> refs(const std::vector<T*>& objects) {
    return {objects.begin(), objects.end()};
}

void wireZones(const SceneParts& p, const MapRecord& map) {
    const MapFreight zones = attachFreightToMap(p.freight, map);
    for (size_t i = 0; i < zones.jobZones.size(); ++i) zones.jobZones[i]->spawnPositionTrailer = map.jobZones[i].trailerSpawn;
    for (TriggerEntregaCarga* zone : zones.deliveryZones) {
        zone->carga = p.mods.reboques;
        zone->dinheiro = p.shell.dinheiro;
    }
}

}  // namespace

void wireFreight(const SceneParts& p) {
    HUDFretes& f = *p.freight.fretes;
    LoadReboque& reboques = *p.mods.reboques;
    SelecaoReboque& selecao = *p.freight.selecaoReboque;
    f.modReboque = &reboques;
    f.selecao = p.trucks.selecao;
    f.load = p.shell.carregamento;
    f.newMap = p.records.newMap;
    f.dinheiro = p.shell.dinheiro;
    reboques.selecaoReboque = &selecao;
    if (!reboques.dinheiro) reboques.dinheiro = p.shell.dinheiro;
    selecao.loadReboque = &reboques;
    selecao.spawnPosScene = p.world.shared.firstTrailerSpawn;
    selecao.SpawnPos = p.world.shared.trailerBrowsing;

    // Map 1 is the scene's active map (the first drive starts there); the map switch hands over later ones.
    const MapRecord& map1 = p.world.map1;
    f.pontosEntrega = refs(map1.deliveryPoints);
    f.iconesTrabalho = refs(map1.jobIcons);
    f.distanciaNecessaria = map1.deliveryDistance;
    wireZones(p, map1);
    wireZones(p, p.world.map2);

    // Distances and the route start from the minimap player icon, which follows the truck; until a GPS has an
    // icon, from the world spawn point, where the first drive's truck stands.
    engine::GameObject* icone = map1.gps ? map1.gps->playerIcone.get() : nullptr;
    if (!icone) icone = p.world.shared.worldSpawn;
    f.player = icone;
    p.freight.gps->gps = map1.gps;
    p.freight.gps->origem = icone;
}

}  // namespace game
