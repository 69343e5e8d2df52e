/*
 * Each switch flips the maps, flags, lanes and delivery points, passes the chosen map's lists to
 * the freight and tow objects, and loads that map's GPS last. References are tested before use, so
 * a partly filled scene still switches whatever it has.
 */
#include "game/presentation/NewMapActivate.h"

#include "engine/core/Scene.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"

namespace game {

namespace {

using Objects = NewMapActivate::Objects;

void setActive(const NewMapActivate::Object& o, bool on) {
    if (o) o->setActive(on);
}

void setAllActive(const Objects& list, bool on) {
    for (const auto& o : list) setActive(o, on);
}

// A lane destroyed by an earlier switch reads as empty and is skipped.
void destroyAll(engine::Scene& scene, const Objects& lanes) {
    for (const auto& lane : lanes) {
        if (!lane) continue;
        // Deactivating first takes the lane out of play at once, whenever the destruction itself
        // takes effect.
        lane->setActive(false);
        scene.destroy(lane.get());
    }
}

}  // namespace

void NewMapActivate::ativarMap1() {
    setActive(map1, true);
    setActive(map2, false);
    isMap1 = true;
    isMap2 = false;
    copyFollowedToMap2();
    // Lanes destroyed by an earlier switch stay gone: going from map 1 to map 2 and back finds
    // these entries empty and turns nothing on.
    setAllActive(lanesMap1, true);
    destroyAll(scene(), lanesMap2);
    copyRouteToMap2();
    handOver(pontosEntrega1, iconesTrabalho1, listGuincho1);
    setAllActive(pontosEntrega1, true);
    setAllActive(pontosEntrega2, false);
    if (gps) gps->LoadGPSData();
}

void NewMapActivate::ativarMap2() {
    setActive(map1, false);
    setActive(map2, true);
    isMap1 = false;
    isMap2 = true;
    copyFollowedToMap2();
    copyRouteToMap2();
    handOver(pontosEntrega2, iconesTrabalho2, listGuincho2);
    destroyAll(scene(), lanesMap1);
    setAllActive(lanesMap2, true);
    setAllActive(pontosEntrega1, false);
    setAllActive(pontosEntrega2, true);
    // Loading comes after both copies, so gps2R already holds map 1's player and icon, and
    // exemploGPS2 its origin and destination.
    if (gps2R) gps2R->LoadGPSData();
}

// Map 1's side is the source in both switches: whatever follows the player updates map 1's GPS and route holder.
void NewMapActivate::copyFollowedToMap2() {
    // One side is the source and the other the destination, so with either missing nothing is
    // copied.
    if (!gps || !gps2R) return;
    gps2R->playerIcone = gps->playerIcone;
    gps2R->playerReal = gps->playerReal;
}

void NewMapActivate::copyRouteToMap2() {
    if (exemploGPS1 && exemploGPS2) {
        exemploGPS2->origem = exemploGPS1->origem;
        exemploGPS2->destino = exemploGPS1->destino;
    }
}

// Assignment replaces the lists of the map being left instead of adding to them, so jobs and tows
// do not mix points from both maps.
void NewMapActivate::handOver(const Objects& pontos, const Objects& icones, const Objects& guinchos) {
    if (hudf) {
        hudf->pontosEntrega = pontos;
        hudf->iconesTrabalho = icones;
    }
    if (guincho) guincho->pontosSpawn = guinchos;
}

}  // namespace game
