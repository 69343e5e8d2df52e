#include "game/presentation/scene_world.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "game/presentation/GameLayers.h"
#include "game/presentation/WorldContent.h"

namespace game {

namespace {

// What a traffic car brakes for: the player's truck and driver (default layer) and trailers.
constexpr uint32_t kTrafficObstacles = (1u << 0) | (1u << layers::kTrailerColliders);

engine::TrafficSpawner* placeSpawner(engine::Scene& scene, const std::vector<engine::GameObject*>& cars) {
    auto* spawner = scene.createObject("TrafficSpawner")->addComponent<engine::TrafficSpawner>();
    for (engine::GameObject* car : cars) spawner->carTemplates.push_back(car);
    spawner->carLayer = layers::kTrafficCars;
    spawner->obstacleLayers = kTrafficObstacles;
    spawner->setMaxCars(WorldScene::kTrafficCap);
    return spawner;
}

}  // namespace

WorldScene buildWorldScene(engine::Scene& scene) {
    // A job zone opens its menu for any collider that enters: traffic cars must never reach it.
    scene.system<engine::PhysicsWorld>().ignoreLayerCollision(layers::kTrafficCars, layers::kZones);
    WorldScene w;
    w.map1 = buildMap(scene, WorldContent::kMap1, true);
    w.map2 = buildMap(scene, WorldContent::kMap2, false);
    w.shared = buildDistrict(scene);
    w.trafficCars = buildTrafficCars(scene, kTrafficObstacles);
    w.spawner = placeSpawner(scene, w.trafficCars);
    return w;
}

}  // namespace game
