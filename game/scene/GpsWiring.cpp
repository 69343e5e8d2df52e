#include "game/scene/GpsWiring.h"

#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/presentation/NewMapActivate.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

void wireGps(const SceneParts& p) {
    if (NewMapActivate* map = p.records.newMap) {
        map->exemploGPS1 = p.gps.exemploGPS1;
        map->exemploGPS2 = p.gps.exemploGPS2;
    }
    // Map 1 is the one shown at start; the map switch hands its followed object on to map 2's GPS.
    if (p.trucks.selecao && p.world.map1.gps) p.trucks.selecao->gps = p.world.map1.gps;
}

}  // namespace game
