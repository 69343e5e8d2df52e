#pragma once
// The switch between the two built-in maps, bound to the map buttons and called by profile creation. A switch
// shows the chosen map and hides the other, records which is active, hands the freight jobs and the tow service
// the chosen map's points, turns the chosen map's lanes on and destroys the other's (gone until the next
// reload), copies map 1's followed object, icon, origin and destination to map 2's side (in both switches),
// and re-bakes the chosen map's GPS. Nothing of it is saved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class GPS;
class ExemploGPS;
class Guincho;
class HUDFretes;

class NewMapActivate : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;

    Object map1;
    Objects pontosEntrega1;
    Objects iconesTrabalho1;
    Objects lanesMap1;
    Objects listGuincho1;
    // Read every frame by the clock while the dynamic sky is on; never touched by a switch.
    Objects luzesPoste1;
    engine::Ref<GPS> gps;
    engine::Ref<GPS> gps2R;
    engine::Ref<ExemploGPS> exemploGPS1;
    engine::Ref<ExemploGPS> exemploGPS2;
    Object map2;
    Objects pontosEntrega2;
    Objects iconesTrabalho2;
    Objects lanesMap2;
    Objects listGuincho2;
    Objects luzesPoste2;
    bool isMap1 = false;
    bool isMap2 = false;
    engine::Ref<Guincho> guincho;
    engine::Ref<HUDFretes> hudf;

    void ativarMap1();
    void ativarMap2();

private:
    void copyFollowedToMap2();
    void copyRouteToMap2();
    void handOver(const Objects& pontos, const Objects& icones, const Objects& guinchos);
};

}  // namespace game
