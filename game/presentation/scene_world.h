#pragma once
// The world part of the scene: both built-in maps (map 1 shown, map 2 hidden) with their zones, points, lamps,
// lanes, boats and GPS objects, the shared district's single objects, the traffic cars' templates and the
// traffic spawner. (The weather template the graphics settings copy is placed by the settings part.) Everything comes from the content folder's map models and layouts; a missing file leaves
// its part out (the content loader has logged it).
#include <vector>

#include <cstdint>

#include "engine/core/Scene.h"
#include "game/presentation/WorldRecords.h"

namespace engine {
class TrafficSpawner;
}

namespace game {

struct WorldScene {
    MapRecord map1;
    MapRecord map2;
    SharedWorldRecord shared;
    // Inactive copies' sources for the traffic spawner, each with a day and a night body.
    std::vector<engine::GameObject*> trafficCars;
    // Fills map 1's lanes (the hidden map's lanes do not count) with copies of the traffic cars.
    engine::TrafficSpawner* spawner = nullptr;
    static constexpr int kTrafficCap = 8;
};

WorldScene buildWorldScene(engine::Scene& scene);

// Parts of buildWorldScene, in the files named after them.
MapRecord buildMap(engine::Scene& scene, const char* name, bool shown);
SharedWorldRecord buildDistrict(engine::Scene& scene);
// `obstacles`: the layers the cars brake for.
std::vector<engine::GameObject*> buildTrafficCars(engine::Scene& scene, uint32_t obstacles);

}  // namespace game
