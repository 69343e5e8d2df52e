#pragma once
// What a built-in map holds besides its geometry, as the scene places it: the road graph, traffic lanes, zones,
// points, lamps, boats and camera poses. Positions in metres in the game's space; yaw in degrees about +Y.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace worldgen {

struct Pose {
    engine::Vec3 position;
    float yaw = 0;
};

// A trigger volume standing on the ground: `pose` is the centre of its floor, `size` its full extent in its
// own axes.
struct Zone {
    std::string name;
    Pose pose;
    engine::Vec3 size{10, 5, 10};
};

// Trailers stand with their origin at the kingpin, this high above the ground under their wheels: a trailer's
// spawn pose is the ground pose raised by it.
constexpr float kTrailerKingpinHeight = 1.2f;
inline Pose trailerPose(Pose ground) {
    ground.position.y += kTrailerKingpinHeight;
    return ground;
}

struct JobZone {
    Zone zone;
    Pose trailerSpawn;
    std::string icon;  // node of the map model: the zone's minimap icon
};

struct GraphNode {
    engine::Vec3 position;
    std::vector<int> neighbours;
};

// Waypoints in driving order; `successors` index the layout's lanes. Connectors cross junctions.
struct Lane {
    std::string name;
    std::vector<engine::Vec3> waypoints;
    std::vector<int> successors;
    bool connector = false;
    float speedLimit = 13.9f;  // metres per second
};

struct Boat {
    std::string name;       // node of the map model
    std::string propeller;  // its child spinning while it sails
    std::vector<engine::Vec3> waypoints;  // sailed in order, then from the last back to the first
};

struct CameraPose {
    std::string name;
    engine::Vec3 position;
    engine::Vec3 euler;
};

struct MapLayout {
    std::string name;
    std::vector<GraphNode> graph;
    std::vector<Lane> lanes;
    std::vector<JobZone> jobZones;
    std::vector<Zone> deliveryPoints;  // named with the destination shown to the player
    std::vector<Zone> fuelStations;
    std::vector<Pose> towPoints;
    std::vector<std::string> lamps;  // light nodes of the map model, never the posts
    std::vector<CameraPose> cameraPoses;
    std::vector<Boat> boats;
    std::string group;  // node whose children are shown one at a time, the nearest to `groupReference`
    Pose groupReference;
    // From every job zone and the world spawn point at least three delivery points lie farther, metres.
    float deliveryDistance = 0;
};

struct SpawnPlace {
    std::string name;
    Pose truck;
    Pose driver;
};

// The central district both maps share: single scene objects outside either map.
struct DistrictLayout {
    Pose worldSpawn;
    Pose firstTrailerSpawn;
    Pose trailerBrowsing;
    std::vector<SpawnPlace> spawnPlaces;
    Pose displaySpot;
    Zone workshop;
    Zone clothesShop;
};

}  // namespace worldgen
