#pragma once
// Small helpers the world's scene parts share: objects at layout poses and trigger zones.
#include <string>

#include "engine/core/Scene.h"
#include "game/presentation/WorldLayout.h"

namespace game::world {

engine::GameObject* poseObject(engine::Scene& scene, const std::string& name, const LayoutPose& pose,
                               engine::GameObject* parent);
// A trigger box on the zones' layer standing on the zone's floor, named as the layout names it.
engine::GameObject* zoneObject(engine::Scene& scene, const LayoutZone& zone, engine::GameObject* parent);
// Deep search in child order.
engine::GameObject* findDeep(engine::GameObject& root, const std::string& name);

}  // namespace game::world
