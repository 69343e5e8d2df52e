#pragma once
// The world part of the scene: both built-in maps (map 1 shown, map 2 hidden) with their zones, points, lamps,
// lanes, boats and GPS objects, the shared district's single objects, the traffic cars' templates and the
// weather template. Everything comes from the content folder's map models and layouts; a missing file leaves
// its part out (the content loader has logged it).
#include <vector>

#include "engine/core/Scene.h"
#include "game/presentation/WorldRecords.h"

namespace game {

class QualityMenu;

struct WorldScene {
    MapRecord map1;
    MapRecord map2;
    SharedWorldRecord shared;
    // Inactive copies' sources for the traffic spawner, each with a day and a night body.
    std::vector<engine::GameObject*> trafficCars;
    QualityMenu* qualityMenu = nullptr;
};

WorldScene buildWorldScene(engine::Scene& scene);

// Parts of buildWorldScene, in the files named after them.
MapRecord buildMap(engine::Scene& scene, const char* name, bool shown);
SharedWorldRecord buildDistrict(engine::Scene& scene);
std::vector<engine::GameObject*> buildTrafficCars(engine::Scene& scene);

}  // namespace game
