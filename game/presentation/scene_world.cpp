#include "game/presentation/scene_world.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/presentation/GameLayers.h"
#include "game/presentation/QualityMenu.h"
#include "game/presentation/WorldContent.h"

namespace game {

WorldScene buildWorldScene(engine::Scene& scene) {
    // A job zone opens its menu for any collider that enters: traffic cars must never reach it.
    scene.system<engine::PhysicsWorld>().ignoreLayerCollision(layers::kTrafficCars, layers::kZones);
    WorldScene w;
    w.map1 = buildMap(scene, WorldContent::kMap1, true);
    w.map2 = buildMap(scene, WorldContent::kMap2, false);
    w.shared = buildDistrict(scene);
    w.trafficCars = buildTrafficCars(scene);
    w.qualityMenu = scene.createObject("QualityMenu")->addComponent<QualityMenu>();
    return w;
}

}  // namespace game
