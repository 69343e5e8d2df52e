/*
 * Creates scene objects from layout data and finds them by name. zoneObject() builds on
 * poseObject(), then adds the layer and the trigger box.
 */
#include "game/presentation/WorldPlacing.h"

#include "engine/physics/BoxCollider.h"
#include "game/presentation/GameLayers.h"

namespace game::world {

engine::GameObject* poseObject(engine::Scene& scene, const std::string& name, const LayoutPose& pose,
                               engine::GameObject* parent) {
    engine::GameObject* g = scene.createObject(name, parent);
    // Layouts carry only a yaw, so placed objects stand upright.
    g->transform().setPositionAndRotation(pose.position, engine::Quat::euler(0, pose.yaw, 0));
    return g;
}

engine::GameObject* zoneObject(engine::Scene& scene, const LayoutZone& zone, engine::GameObject* parent) {
    engine::GameObject* g = poseObject(scene, zone.name, zone.pose, parent);
    g->setLayer(layers::kZones);
    auto* box = g->addComponent<engine::BoxCollider>();
    box->setTrigger(true);
    box->setSize(zone.size);
    // The pose lies on the floor, so the box is raised by half its height: 4 high, it spans 0 to
    // 4.
    box->setCenter({0, zone.size.y / 2, 0});
    return g;
}

engine::GameObject* findDeep(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = nullptr;
    root.walk([&](engine::GameObject& g) {
        if (g.name() == name) found = &g;
        // Asks to go on only while nothing is found; without a match the result is null.
        return found == nullptr;
    });
    return found;
}

}  // namespace game::world
