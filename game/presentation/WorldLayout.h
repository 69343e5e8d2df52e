#pragma once
// The layouts of the built-in maps as the world generator writes them beside the map models
// ("models/<map>.json") and the shared district's ("models/Distrito.json"). Positions in metres; yaw in degrees
// about +Y.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct LayoutPose {
    engine::Vec3 position;
    float yaw = 0;
};

// A trigger volume: `pose` at the centre of its floor, `size` its full extent in its own axes.
struct LayoutZone {
    std::string name;
    LayoutPose pose;
    engine::Vec3 size;
};

struct LayoutJobZone {
    LayoutZone zone;
    LayoutPose trailerSpawn;
    std::string icon;  // object of the map model
};

struct LayoutNode {
    engine::Vec3 position;
    std::vector<int> neighbours;
};

struct LayoutLane {
    std::string name;
    std::vector<engine::Vec3> waypoints;
    std::vector<int> successors;
    bool connector = false;
    float speedLimit = 13.9f;  // metres per second
};

struct LayoutBoat {
    std::string name;
    std::string propeller;  // path below the map object
    std::vector<engine::Vec3> waypoints;
};

struct LayoutCamera {
    std::string name;
    engine::Vec3 position;
    engine::Vec3 euler;
};

struct MapLayout {
    std::string name;
    float deliveryDistance = 0;
    std::vector<LayoutNode> graph;
    std::vector<LayoutLane> lanes;
    std::vector<LayoutJobZone> jobZones;
    std::vector<LayoutZone> deliveryPoints;
    std::vector<LayoutZone> fuelStations;
    std::vector<LayoutPose> towPoints;
    std::vector<std::string> lamps;
    std::vector<LayoutCamera> cameraPoses;
    std::vector<LayoutBoat> boats;
    std::string group;
    LayoutPose groupReference;
};

struct LayoutSpawnPlace {
    std::string name;
    LayoutPose truck;
    LayoutPose driver;
};

struct DistrictLayout {
    LayoutPose worldSpawn;
    LayoutPose firstTrailerSpawn;
    LayoutPose trailerBrowsing;
    std::vector<LayoutSpawnPlace> spawnPlaces;
    LayoutPose displaySpot;
    LayoutZone workshop;
    LayoutZone clothesShop;
};

// Empty with `error` filled when the text is not such a layout. Graph and lane indices are checked to lie in
// range, so a broken file cannot point a link outside its list.
std::optional<MapLayout> parseMapLayout(std::string_view text, std::string* error = nullptr);
std::optional<DistrictLayout> parseDistrictLayout(std::string_view text, std::string* error = nullptr);

}  // namespace game
