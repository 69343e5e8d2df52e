#pragma once
// What the world part places, for the other subsystems to attach their components to through the wiring step.
// One record per built-in map and one for the shared district. Plain lists of scene objects; nothing here
// owns anything.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class GPS;

struct JobZoneRecord {
    engine::GameObject* zone = nullptr;  // trigger volume on the zones' layer
    engine::GameObject* trailerSpawn = nullptr;
    engine::GameObject* icon = nullptr;  // minimap icon, part of the map model
};

struct MapRecord {
    engine::GameObject* world = nullptr;  // the map's world object; the map not shown is inactive
    std::vector<engine::GameObject*> deliveryPoints;  // each its own zone, named with its destination
    std::vector<JobZoneRecord> jobZones;
    std::vector<engine::GameObject*> jobIcons;
    std::vector<engine::GameObject*> fuelStations;
    std::vector<engine::GameObject*> towPoints;
    std::vector<engine::GameObject*> lampLights;  // the light objects, never the posts
    std::vector<engine::GameObject*> lanes;       // lane objects, waypoints as their ordered children
    engine::GameObject* gpsObject = nullptr;      // at the world origin, one node child per road-graph node
    GPS* gps = nullptr;
    std::vector<engine::GameObject*> boats;
    engine::GameObject* group = nullptr;  // shown one child at a time, the nearest to the reference
    engine::GameObject* groupReference = nullptr;
    std::vector<engine::GameObject*> cameraPoses;
    // From every job zone and the world spawn point at least three delivery points lie farther, metres.
    float deliveryDistance = 0;
};

struct SharedWorldRecord {
    engine::GameObject* worldSpawn = nullptr;
    engine::GameObject* driverSpawn = nullptr;  // beside the cab of a truck at the world spawn point
    engine::GameObject* firstTrailerSpawn = nullptr;
    engine::GameObject* trailerBrowsing = nullptr;
    std::vector<engine::GameObject*> spawnPlaces;  // each with "Caminhao" and "Motorista" children
    engine::GameObject* displaySpot = nullptr;
    engine::GameObject* workshopZone = nullptr;
    engine::GameObject* clothesShopZone = nullptr;
};

}  // namespace game
