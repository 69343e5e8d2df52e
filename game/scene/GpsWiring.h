#pragma once
// The minimap's references into other subsystems: the route holders the map switch keeps, and the GPS the
// dealership points at each truck it makes.
#include "game/scene/SceneWiring.h"

namespace game {

void wireGps(const SceneParts& parts);

}  // namespace game
