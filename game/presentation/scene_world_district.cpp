// The shared district's single objects: spawn points, the trailer spots, the dealership display spot and the
// workshop and clothes-shop lots. They stand outside both map objects, on road in either map.
#include "game/presentation/WorldContent.h"
#include "game/presentation/WorldPlacing.h"
#include "game/presentation/scene_world.h"

namespace game {

using engine::GameObject;
using world::poseObject;

namespace {
// The driver steps out on the left of the cab: metres in the truck's own axes.
constexpr engine::Vec3 kDriverBesideCab{-3, 0, 2};
}  // namespace

SharedWorldRecord buildDistrict(engine::Scene& scene) {
    SharedWorldRecord r;
    auto* content = scene.engine().service<WorldContent>();
    const DistrictLayout* d = content ? content->district() : nullptr;
    if (!d) return r;
    r.worldSpawn = poseObject(scene, "SpawnMundo", d->worldSpawn, nullptr);
    r.driverSpawn = scene.createObject("SpawnMotorista", r.worldSpawn);
    r.driverSpawn->transform().setLocalPosition(kDriverBesideCab);
    r.firstTrailerSpawn = poseObject(scene, "SpawnReboquePrimeiraViagem", d->firstTrailerSpawn, nullptr);
    r.trailerBrowsing = poseObject(scene, "VitrineReboques", d->trailerBrowsing, nullptr);
    GameObject* places = scene.createObject("LocaisSpawn");
    for (const LayoutSpawnPlace& s : d->spawnPlaces) {
        GameObject* place = scene.createObject(s.name, places);
        poseObject(scene, "Caminhao", s.truck, place);
        poseObject(scene, "Motorista", s.driver, place);
        r.spawnPlaces.push_back(place);
    }
    r.displaySpot = poseObject(scene, "PontoVitrine", d->displaySpot, nullptr);
    r.workshopZone = world::zoneObject(scene, d->workshop, nullptr);
    r.clothesShopZone = world::zoneObject(scene, d->clothesShop, nullptr);
    return r;
}

}  // namespace game
