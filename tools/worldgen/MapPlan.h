#pragma once
// A built-in map before it is written: its layout, roads, terrain and the scenery the model shows. The two maps
// and the district they share are planned here, deterministically (a fixed seed, no clock).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/worldgen/Layout.h"
#include "tools/worldgen/RoadNetwork.h"

namespace worldgen {

// Materials of the world models, in the order WorldModel writes them.
enum WorldMat { Grass, Asphalt, Concrete, Wall0, Wall1, Wall2, Wall3, Roof, Leaves, Trunk, Bulb, Post, Water,
                Sand, Icon, Pump, Marker, Hull, Metal, WorldMatCount };

// Flat ground: the terrain is levelled to `center.y` under it.
struct Pad {
    std::string name;
    engine::Vec3 center;
    engine::Vec2 size;  // along its own X and Z
    float yaw = 0;
    int material = Concrete;
    float thickness = 0.1f;  // metres above the levelled ground
};

struct Building {
    engine::Vec3 floor;  // centre of its footprint
    engine::Vec3 size;
    float yaw = 0;
    int material = Wall0;
};

struct Prop {  // a named box of its own node: pumps, markers, signs, canopies
    std::string name;
    engine::Vec3 center;
    engine::Vec3 size;
    float yaw = 0;
    int material = Metal;
};

struct MapPlan {
    MapLayout layout;
    RoadNetwork roads;
    std::function<float(float, float)> terrain;  // height of the unlevelled ground at x, z
    engine::Vec2 min, max;                       // ground extent in x, z
    float groundCell = 10;                       // metres between ground vertices
    std::vector<Pad> pads;
    std::vector<Building> buildings;
    std::vector<engine::Vec3> trees;
    std::vector<Pose> lampPosts;  // post foot; the lamp arm reaches towards +Z of the pose
    std::vector<Prop> props;
    bool water = false;
    float waterLevel = 0;
    float waterFromZ = 0;  // water covers z below this
    std::vector<std::string> buoys;  // children of layout.group
};

class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed) {}
    float next();  // in [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

MapPlan planMap1();
MapPlan planMap2();
DistrictLayout planDistrict();
// The district's ground and lots, identical in both maps.
void addDistrict(MapPlan& plan);

// Helpers the plans share.
// The road of that name; the first road when there is none (plans name only their own roads).
const Road& roadNamed(const MapPlan& plan, const std::string& name);
float yawOf(engine::Vec3 direction);
// The pose `offset` metres right of the road's centre `distance` metres along it, facing along the road.
Pose besideRoad(const Road& road, float distance, float offset);
// A zone on a pad right of the road, facing along the road.
Zone zoneBeside(MapPlan& plan, const Road& road, float distance, std::string name, engine::Vec3 size,
                float padDepth, float padLength);
// The smallest distance at which from every source at least three points lie farther, less a margin.
float deliveryDistance(const std::vector<engine::Vec3>& sources, const std::vector<engine::Vec3>& points);

}  // namespace worldgen
