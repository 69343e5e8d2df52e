// Map 1: a town inside a ring road, a highway east to a turning place, and an industrial district between the
// centre and the ring's south-east quarter.
#include <cmath>

#include "tools/worldgen/MapPlan.h"
#include "tools/worldgen/Scenery.h"

namespace worldgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kRing = 380;  // ring road radius, metres
constexpr float kPi = 3.14159265f;

// Height of the ground at a point. The weight w is 0 within 200 m of the origin, which keeps the
// centre flat, and 1 from 350 m, so the ring at 380 m gets the full relief; at 275 m it is 0.5.
// The waves add up to at most 4 m either way.
float townTerrain(float x, float z) {
    float r = std::sqrt(x * x + z * z);
    float w = std::clamp((r - 200) / 150, 0.0f, 1.0f);
    return w * (2.5f * std::sin(x / 130) * std::cos(z / 170) + 1.5f * std::sin((x + z) / 90));
}

// A quarter of the ring from angle a0 to a1 (degrees, 0 = east, counter-clockwise seen from above).
Road ringQuarter(const std::string& name, float a0, float a1) {
    Road r{name, {}};
    // Both ends are included, 17 points 5.625 degrees apart, so neighbouring quarters share an end
    // point.
    for (int i = 0; i <= 16; ++i) {
        float a = (a0 + (a1 - a0) * float(i) / 16) * kPi / 180;
        // Height stays 0 here because addRoads passes each road through onTerrain. The sine and
        // cosine leave tiny remainders, so a quarter meets an avenue such as AvenidaNorte to
        // within rounding, not bit for bit.
        r.points.push_back({kRing * std::cos(a), 0, kRing * std::sin(a)});
    }
    return r;
}

// The AvenidaCentral roads that addScenery looks up are not added below, so they have to come from
// addDistrict. The avenues here start 150 m from the origin.
void addRoads(MapPlan& plan) {
    addDistrict(plan);
    auto add = [&](Road r) { plan.roads.add(onTerrain(plan, std::move(r))); };
    add({"AvenidaNorte", {{0, 0, 150}, {0, 0, kRing}}});
    // The south and east avenues are cut at 260 m, where the industrial streets join, so those
    // junctions fall on road ends.
    add({"AvenidaSul1", {{0, 0, -150}, {0, 0, -260}}});
    add({"AvenidaSul2", {{0, 0, -260}, {0, 0, -kRing}}});
    add({"AvenidaLeste1", {{150, 0, 0}, {260, 0, 0}}});
    add({"AvenidaLeste2", {{260, 0, 0}, {kRing, 0, 0}}});
    add({"AvenidaOeste", {{-150, 0, 0}, {-kRing, 0, 0}}});
    add(ringQuarter("AnelNordeste", 0, 90));
    add(ringQuarter("AnelNoroeste", 90, 180));
    add(ringQuarter("AnelSudoeste", 180, 270));
    add(ringQuarter("AnelSudeste", 270, 360));
    add({"Rodovia", {{kRing, 0, 0}, {600, 0, 20}, {800, 0, 60}, {1000, 0, 60}, {1120, 0, 40}}, 22});
    add({"RuaIndustrial1", {{260, 0, 0}, {260, 0, -260}}});
    add({"RuaIndustrial2", {{260, 0, -260}, {0, 0, -260}}});
}

void addZones(MapPlan& plan) {
    auto& L = plan.layout;
    auto job = [&](const std::string& on, float s, const std::string& name) {
        Zone z = zoneBeside(plan, roadNamed(plan, on), s, name, {22, 6, 30}, 34, 40);
        // The trailer spawns at the zone's centre, raised to its kingpin: a floor at 2 m puts its
        // origin at 3.2 m. The icon name must match a node of the map model.
        L.jobZones.push_back({z, trailerPose(z.pose), "Icone_" + name});
    };
    job("RuaIndustrial1", 130, "ZonaCargaIndustrial1");
    job("RuaIndustrial2", 150, "ZonaCargaIndustrial2");
    job("Rodovia", 420, "ZonaCargaRodovia");
    auto delivery = [&](const std::string& on, float s, const std::string& name) {
        L.deliveryPoints.push_back(zoneBeside(plan, roadNamed(plan, on), s, name, {14, 6, 26}, 18, 32));
    };
    delivery("AnelNordeste", 300, "Vila Nova do Sul");
    delivery("AnelNoroeste", 150, "Santa Clara do Monte");
    delivery("AnelNoroeste", 450, "São Bento da Serra");
    delivery("AnelSudoeste", 300, "Campo Verde");
    delivery("AnelSudeste", 120, "Ribeirão das Pedras");
    delivery("Rodovia", 680, "Lagoa Dourada");
    delivery("AvenidaOeste", 120, "Bom Jardim");
    delivery("AvenidaNorte", 130, "Porto Alegrete");
    auto fuel = [&](const std::string& on, float s, const std::string& name) {
        Zone z = zoneBeside(plan, roadNamed(plan, on), s, name, {12, 6, 20}, 22, 34);
        L.fuelStations.push_back(z);
        // Yaw is in degrees, so it is divided by 180/pi before the sine and cosine; yaw 0 faces
        // +Z.
        Vec3 right = RoadNetwork::right({std::sin(z.pose.yaw / 57.2957795f), 0, std::cos(z.pose.yaw / 57.2957795f)});
        for (int i = 0; i < 2; ++i) {
            // The two pumps stand 3 m to either side of the zone's centre, turned with it. The
            // lift of 0.9 m is half a pump's height.
            Vec3 c = z.pose.position + right * (float(i) * 6 - 3) + Vec3{0, 0.9f, 0};
            plan.props.push_back({name + "_Bomba" + std::to_string(i + 1), c, {1, 1.8f, 0.8f}, z.pose.yaw, Pump});
        }
        plan.props.push_back({name + "_Cobertura", z.pose.position + Vec3{0, 5.5f, 0}, {14, 0.4f, 18}, z.pose.yaw,
                              Roof});
    };
    fuel("AvenidaLeste2", 60, "PostoCombustivelLeste");
    fuel("AnelSudoeste", 480, "PostoCombustivelSudoeste");
}

void addScenery(MapPlan& plan) {
    // A constant seed, so the random part of the scenery does not vary from run to run.
    Rng rng(1201);
    for (const char* name : {"AvenidaNorte", "AvenidaOeste", "AvenidaSul1", "AvenidaLeste1", "AnelNordeste",
                             "AnelNoroeste", "AnelSudoeste"})
        buildingsAlong(plan, roadNamed(plan, name), rng, 26, 14, {10, 16}, {6, 26}, false);
    // Industrial streets pass true as the last argument and larger footprints with lower heights
    // than the town streets above.
    for (const char* name : {"RuaIndustrial1", "RuaIndustrial2", "AvenidaSul2", "AnelSudeste"})
        buildingsAlong(plan, roadNamed(plan, name), rng, 44, 15, {16, 24}, {8, 12}, true);
    // Covers the whole network, the district's roads included. The loop walks the plan's roads
    // while handing the plan on, so nothing called here may add a road.
    for (const Road& r : plan.roads.roads()) treesAlong(plan, r, rng, 22, 12);
    for (const char* name : {"AvenidaNorte", "AvenidaOeste", "AvenidaSul1", "AvenidaLeste1", "AvenidaCentralNorte",
                             "AvenidaCentralSul", "AvenidaCentralLeste", "AvenidaCentralOeste", "AnelNordeste",
                             "AnelNoroeste", "AnelSudoeste", "AnelSudeste"})
        lampsAlong(plan, roadNamed(plan, name), 60, "1_");
    towPointAt(plan, roadNamed(plan, "Rodovia"), 250);
    towPointAt(plan, roadNamed(plan, "AnelNoroeste"), 300);
    towPointAt(plan, roadNamed(plan, "AnelSudeste"), 300);
    towPointAt(plan, roadNamed(plan, "AvenidaOeste"), 60);
    towPointAt(plan, roadNamed(plan, "AvenidaNorte"), 60);
}

}  // namespace

// The order matters: the terrain is set before roads are laid on it, and zones and scenery look
// roads up by name, so the roads come first.
MapPlan planMap1() {
    MapPlan plan;
    plan.layout.name = "Mapa1";
    plan.terrain = townTerrain;
    plan.min = {-560, -560};
    // Reaches farther east than the other sides because Rodovia runs out to x = 1120.
    plan.max = {1200, 560};
    addRoads(plan);
    addZones(plan);
    addScenery(plan);
    auto& L = plan.layout;
    // Taken from the network once the roads are in; a road added after this would be missing from
    // both.
    L.graph = plan.roads.graph();
    L.lanes = plan.roads.lanes();
    L.cameraPoses = {{"CameraMenu1", {60, 35, -90}, {18, -30, 0}},
                     {"CameraMenu2", {-200, 60, -200}, {20, 45, 0}},
                     {"CameraMenu3", {520, 40, 90}, {15, -100, 0}},
                     {"CameraMenu4", {0, 120, -420}, {25, 0, 0}}};
    return plan;
}

}  // namespace worldgen
