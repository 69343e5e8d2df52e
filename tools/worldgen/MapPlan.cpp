#include "tools/worldgen/MapPlan.h"

#include "tools/worldgen/Scenery.h"

#include <algorithm>
#include <cmath>

namespace worldgen {

using engine::Vec2;
using engine::Vec3;

float Rng::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
}

const Road& roadNamed(const MapPlan& plan, const std::string& name) {
    for (const Road& r : plan.roads.roads())
        if (r.name == name) return r;
    return plan.roads.roads().front();
}

float yawOf(Vec3 d) { return engine::math::repeatDegrees(std::atan2(d.x, d.z) * 57.2957795f); }

Pose besideRoad(const Road& road, float distance, float offset) {
    Vec3 d;
    Vec3 c = RoadNetwork::along(road, distance, &d);
    return {c + RoadNetwork::right(d) * offset, yawOf(d)};
}

Zone zoneBeside(MapPlan& plan, const Road& road, float distance, std::string name, Vec3 size, float padDepth,
                float padLength) {
    Pose p = besideRoad(road, distance, RoadNetwork::kHalfWidth + 1 + padDepth / 2);
    plan.pads.push_back({"Patio_" + name, p.position, {padDepth, padLength}, p.yaw, Concrete, 0.1f});
    p.position.y += 0.1f;
    return {std::move(name), p, size};
}

float deliveryDistance(const std::vector<Vec3>& sources, const std::vector<Vec3>& points) {
    float limit = 1e9f;
    for (Vec3 s : sources) {
        std::vector<float> d;
        for (Vec3 p : points) d.push_back(engine::distance(s, p));
        std::sort(d.begin(), d.end(), std::greater<>());
        if (d.size() >= 3) limit = std::min(limit, d[2]);
    }
    // Strictly farther, with room for the points' own size.
    return std::floor(limit * 0.9f);
}

namespace {
constexpr float kLot = 40;       // side of a district lot, metres
constexpr float kLotCentre = 27;  // lots fill the corners of the central crossing
}  // namespace

DistrictLayout planDistrict() {
    DistrictLayout d;
    // The job yard (north-east lot): the truck faces north with the first drive's trailer behind it.
    d.worldSpawn = {{kLotCentre, 0.1f, 36}, 0};
    d.firstTrailerSpawn = trailerPose({{kLotCentre, 0.1f, 16}, 0});
    d.trailerBrowsing = trailerPose({{kLotCentre + 11, 0.1f, 20}, 0});
    // The parking lot (north-west): three trucks side by side, each driver by its cab door.
    for (int i = 0; i < 3; ++i) {
        float x = -kLotCentre - 12 + 12 * float(i);
        d.spawnPlaces.push_back({"SpawnCaminhao" + std::to_string(i + 1), {{x, 0.1f, 30}, 0},
                                 {{x - 2.5f, 0.1f, 33}, 0}});
    }
    // The showroom (south-west) has a raised floor.
    d.displaySpot = {{-kLotCentre, 0.4f, -kLotCentre}, 180};
    d.workshop = {"ZonaOficina", {{kLotCentre, 0.1f, -kLotCentre}, 0}, {16, 6, 20}};
    d.clothesShop = {"ZonaLojaRoupas", {{-72, 0.1f, -kLotCentre}, 0}, {10, 4, 10}};
    return d;
}

void addDistrict(MapPlan& plan) {
    const float reach = 150;
    plan.roads.add(onTerrain(plan, {"AvenidaCentralNorte", {{0, 0, 0}, {0, 0, reach}}}));
    plan.roads.add(onTerrain(plan, {"AvenidaCentralSul", {{0, 0, 0}, {0, 0, -reach}}}));
    plan.roads.add(onTerrain(plan, {"AvenidaCentralLeste", {{0, 0, 0}, {reach, 0, 0}}}));
    plan.roads.add(onTerrain(plan, {"AvenidaCentralOeste", {{0, 0, 0}, {-reach, 0, 0}}}));
    plan.pads.push_back({"PatioCargas", {kLotCentre, 0, kLotCentre}, {kLot, kLot}, 0, Concrete, 0.1f});
    plan.pads.push_back({"Estacionamento", {-kLotCentre, 0, kLotCentre}, {kLot, kLot}, 0, Concrete, 0.1f});
    plan.pads.push_back({"PatioConcessionaria", {-kLotCentre, 0, -kLotCentre}, {kLot, kLot}, 0, Concrete, 0.1f});
    plan.pads.push_back({"PatioOficina", {kLotCentre, 0, -kLotCentre}, {kLot, kLot}, 0, Concrete, 0.1f});
    plan.pads.push_back({"PatioLojaRoupas", {-72, 0, -kLotCentre}, {kLot, kLot}, 0, Concrete, 0.1f});
    // Showroom floor under the display spot, and the lots' markers and buildings behind them.
    plan.props.push_back({"PisoShowroom", {-kLotCentre, 0.25f, -kLotCentre}, {14, 0.3f, 14}, 0, Wall3});
    plan.props.push_back({"MarcadorOficina", {kLotCentre, 0.12f, -kLotCentre}, {16, 0.04f, 20}, 0, Marker});
    plan.props.push_back({"MarcadorLojaRoupas", {-72, 0.12f, -kLotCentre}, {10, 0.04f, 10}, 0, Marker});
    plan.buildings.push_back({{kLotCentre, 0, -kLotCentre - 17}, {30, 9, 6}, 0, Wall1});       // workshop
    plan.buildings.push_back({{-kLotCentre, 0, -kLotCentre - 17}, {30, 7, 6}, 0, Wall3});      // showroom
    plan.buildings.push_back({{-72, 0, -kLotCentre - 17}, {20, 6, 6}, 0, Wall2});              // clothes shop
    plan.buildings.push_back({{kLotCentre + 17, 0, kLotCentre + 8}, {6, 8, 20}, 0, Wall0});    // yard office
}

}  // namespace worldgen
