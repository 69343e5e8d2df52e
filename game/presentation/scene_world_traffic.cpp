// The traffic cars' templates: one per car model, inactive, on the traffic layer with one box collider on the
// root around the day body (the night body moves to layer 0 when its lights component starts, and must carry
// no collider then).
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficLane.h"
#include "game/presentation/GameLayers.h"
#include "game/presentation/VehicleLights.h"
#include "game/presentation/WorldContent.h"
#include "game/presentation/scene_world.h"

namespace game {

using engine::GameObject;

namespace {

// Bounds of every mesh below `body`, in the root's space (the bodies sit unrotated at the root's origin).
engine::Bounds bodyBounds(GameObject& root, GameObject& body) {
    engine::Bounds all;
    bool first = true;
    body.walk([&](GameObject& g) {
        auto* f = g.getComponent<engine::MeshFilter>();
        if (!f || !f->mesh()) return true;
        engine::Bounds b = f->mesh()->bounds();
        engine::Vec3 at = g.transform().position() - root.transform().position();
        for (engine::Vec3 corner : {b.min() + at, b.max() + at}) {
            if (first) all = {corner, {}}, first = false;
            all.encapsulate(corner);
        }
        return true;
    });
    return all;
}

}  // namespace

std::vector<GameObject*> buildTrafficCars(engine::Scene& scene, uint32_t obstacles) {
    std::vector<GameObject*> cars;
    auto* library = scene.engine().service<engine::ContentLibrary>();
    if (!library) return cars;
    GameObject* holder = scene.createObject("CarrosTrafego");
    holder->setActive(false);
    for (const std::string& name : WorldContent::trafficCarNames()) {
        const engine::ModelData* model = library->model(name);
        if (!model) continue;
        GameObject* car = engine::ModelBuilder::build(scene, *model, name);
        car->setParent(holder, false);
        car->walk([](GameObject& g) {
            g.setLayer(layers::kTrafficCars);
            return true;
        });
        GameObject* day = car->find("CorpoDia");
        GameObject* night = car->find("CorpoNoite");
        if (!day || !night) continue;
        night->setActive(false);
        car->addComponent<engine::BoxCollider>()->fitToBounds(bodyBounds(*car, *day));
        car->addComponent<engine::TrafficCarController>()->obstacleLayers = obstacles;
        auto* lights = car->addComponent<VehicleLights>();
        lights->bodyDay = day;
        lights->bodyNight = night;
        cars.push_back(car);
    }
    return cars;
}

}  // namespace game
