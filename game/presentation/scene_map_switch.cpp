// The map switch filled from the two built-in maps' records.
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/scene_presentation.h"
#include "game/presentation/scene_world.h"

namespace game {

namespace {

NewMapActivate::Objects refs(const std::vector<engine::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

struct MapSide {
    NewMapActivate::Object* world;
    NewMapActivate::Objects *pontos, *icones, *lanes, *guincho, *luzes;
};

void fill(const MapSide& side, const MapRecord& r) {
    *side.world = r.world;
    *side.pontos = refs(r.deliveryPoints);
    *side.icones = refs(r.jobIcons);
    *side.lanes = refs(r.lanes);
    *side.guincho = refs(r.towPoints);
    *side.luzes = refs(r.lampLights);
}

}  // namespace

void fillMapSwitch(NewMapActivate& m, const WorldScene& world) {
    fill({&m.map1, &m.pontosEntrega1, &m.iconesTrabalho1, &m.lanesMap1, &m.listGuincho1, &m.luzesPoste1}, world.map1);
    fill({&m.map2, &m.pontosEntrega2, &m.iconesTrabalho2, &m.lanesMap2, &m.listGuincho2, &m.luzesPoste2}, world.map2);
    // The world shows map 1 and hides map 2, as map 1's switch leaves them.
    m.isMap1 = true;
    m.isMap2 = false;
}

}  // namespace game
