// Map 2: hills north of the centre with a road winding up the highest one, and a harbour on the southern shore
// with two boats sailing loops and a row of buoys of which only the nearest is shown.
#include <cmath>

#include "tools/worldgen/MapPlan.h"
#include "tools/worldgen/Scenery.h"

namespace worldgen {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kHill{0, 0, 620};  // summit of the big hill
constexpr float kHillHeight = 55;
constexpr float kShore = -450;  // water south of this z

// Height of the ground at a point. Within 190 m of the origin it is 0, and the relief is at full
// strength from 350 m. The rolling part stays within 6.5 m either way, so with the added 6 m the
// land inland never drops below -0.5 m, above the water level of -1.2 m.
float hillTerrain(float x, float z) {
    float r = std::sqrt(x * x + z * z);
    float away = std::clamp((r - 190) / 160, 0.0f, 1.0f);
    float rolling = 4 * std::sin(x / 95) * std::cos(z / 120) + 2.5f * std::sin((x - z) / 70);
    float hr = std::sqrt((x - kHill.x) * (x - kHill.x) + (z - kHill.z) * (z - kHill.z));
    // A bell curve: 55 m at the summit, about 33 m at 150 m from it and about 8.5 m at 290 m,
    // where the winding road starts.
    float hill = kHillHeight * std::exp(-(hr * hr) / (2 * 150.0f * 150.0f));
    // The shared district stays flat: nothing rises within its reach.
    float h = away * (rolling + 6 + hill);
    // The shore falls into the sea below the quay.
    float sea = std::clamp((-400 - z) / 50, 0.0f, 1.0f);
    // On the quay's line, z = -420, sea is 0.4, so ground of 6 m comes down to 1.2 m. From z =
    // -450 outwards the result is -6 whatever the land was. The weight is already clamped, so the
    // plain interpolation cannot overshoot.
    return engine::math::lerpUnclamped(h, -6, sea);
}

// Climbs the hill in a spiral from its south foot to just below the summit, 1.5 turns.
Road winding() {
    Road r{"EstradaSerra", {{0, 0, 330}}};
    // The radius shrinks from 290 m to 55 m, about 157 m per turn, which keeps the loops apart.
    const float r0 = kHill.z - 330, r1 = 55;
    const int steps = 60;
    // Starts at 1 because step 0 would repeat the first point, (0, 330).
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        // Each step turns 9 degrees, heading east first. Halfway, the angle is pi and the radius
        // 172.5, due west of the summit; the last point lies due north of it at z = 675.
        float a = -kPi / 2 + t * 3 * kPi;  // starts due south of the summit
        float radius = engine::math::lerpUnclamped(r0, r1, t);
        r.points.push_back({kHill.x + radius * std::cos(a), 0, kHill.z + radius * std::sin(a)});
    }
    return r;
}

// Roads are split where another one joins: the west road at (-300, -30) for EstradaColinas, and
// the quay at x = 0 for EstradaPorto. The quay links the southern ends of the west, harbour and
// east roads, while EstradaSerra and EstradaColinas end without meeting another road.
void addRoads(MapPlan& plan) {
    addDistrict(plan);
    auto add = [&](Road r) { plan.roads.add(onTerrain(plan, std::move(r))); };
    add({"EstradaNorte", {{0, 0, 150}, {0, 0, 330}}});
    add(winding());
    add({"EstradaOeste1", {{-150, 0, 0}, {-300, 0, -30}}});
    add({"EstradaOeste2", {{-300, 0, -30}, {-400, 0, -150}, {-400, 0, -420}}});
    add({"EstradaLeste", {{150, 0, 0}, {300, 0, -30}, {400, 0, -150}, {400, 0, -420}}});
    add({"EstradaPorto", {{0, 0, -150}, {0, 0, -420}}});
    add({"CaisOeste", {{-400, 0, -420}, {0, 0, -420}}});
    add({"CaisLeste", {{0, 0, -420}, {400, 0, -420}}});
    add({"EstradaColinas", {{-300, 0, -30}, {-460, 0, 150}, {-440, 0, 350}, {-360, 0, 420}}});
}

void addZones(MapPlan& plan) {
    auto& L = plan.layout;
    auto job = [&](const std::string& on, float s, const std::string& name) {
        Zone z = zoneBeside(plan, roadNamed(plan, on), s, name, {22, 6, 30}, 34, 40);
        L.jobZones.push_back({z, trailerPose(z.pose), "Icone_" + name});
    };
    job("CaisOeste", 200, "ZonaCargaPorto");
    job("EstradaColinas", 300, "ZonaCargaColinas");
    auto delivery = [&](const std::string& on, float s, const std::string& name) {
        L.deliveryPoints.push_back(zoneBeside(plan, roadNamed(plan, on), s, name, {14, 6, 26}, 18, 32));
    };
    delivery("EstradaSerra", 1100, "Alto da Colina");
    delivery("CaisLeste", 250, "Porto das Gaivotas");
    delivery("EstradaLeste", 200, "Vale das Videiras");
    delivery("EstradaColinas", 460, "Serra Azul");
    delivery("EstradaOeste2", 260, "Praia Mansa");
    delivery("EstradaSerra", 400, "Mirante do Vento");
    auto fuel = [&](const std::string& on, float s, const std::string& name) {
        Zone z = zoneBeside(plan, roadNamed(plan, on), s, name, {12, 6, 20}, 22, 34);
        L.fuelStations.push_back(z);
        plan.props.push_back({name + "_Cobertura", z.pose.position + Vec3{0, 5.5f, 0}, {14, 0.4f, 18}, z.pose.yaw,
                              Roof});
        // A single pump at the zone's centre, so no sideways offset has to be worked out from the
        // yaw.
        plan.props.push_back({name + "_Bomba1", z.pose.position + Vec3{0, 0.9f, 0}, {1, 1.8f, 0.8f}, z.pose.yaw,
                              Pump});
    };
    fuel("EstradaNorte", 90, "PostoCombustivelSerra");
    fuel("EstradaPorto", 140, "PostoCombustivelPorto");
}

void addHarbour(MapPlan& plan) {
    plan.water = true;
    plan.waterLevel = -1.2f;
    plan.waterFromZ = kShore;
    auto& L = plan.layout;
    // Each route is a rectangle whose first corner is not repeated, since the boat sails back to
    // it from the last. The routes lie beyond the shore line and on opposite sides of x = 0, so
    // they do not cross. Their height of -1 is just above the water level.
    L.boats = {{"Barco1", "Barco1/Helice", {{-300, -1, -540}, {-80, -1, -540}, {-80, -1, -640}, {-300, -1, -640}}},
               {"Barco2", "Barco2/Helice", {{80, -1, -560}, {320, -1, -560}, {320, -1, -660}, {80, -1, -660}}}};
    L.group = "Boias";
    // Names run from Boia1 to Boia4.
    for (int i = 0; i < 4; ++i) plan.buoys.push_back("Boia" + std::to_string(i + 1));
    // The point where EstradaPorto meets the quay.
    L.groupReference = {{0, 0, -420}, 0};
    // The cranes are 18 m tall and placed at 9 m, half their height.
    plan.props.push_back({"Guindaste1", {-200, 9, -436}, {3, 18, 3}, 0, Marker});
    plan.props.push_back({"Guindaste2", {200, 9, -436}, {3, 18, 3}, 0, Marker});
}

void addScenery(MapPlan& plan) {
    Rng rng(2202);
    for (const char* name : {"CaisOeste", "CaisLeste"})
        buildingsAlong(plan, roadNamed(plan, name), rng, 40, 14, {14, 22}, {7, 12}, true);
    for (const char* name : {"EstradaOeste1", "EstradaOeste2", "EstradaLeste", "EstradaNorte"})
        buildingsAlong(plan, roadNamed(plan, name), rng, 45, 15, {8, 12}, {5, 9}, false);
    // Includes the roads from addDistrict, as the whole network is walked.
    for (const Road& r : plan.roads.roads()) treesAlong(plan, r, rng, 18, 12);
    // The central avenues get lamps on both maps; the tag is "2_" here and "1_" on the first map.
    for (const char* name : {"AvenidaCentralNorte", "AvenidaCentralSul", "AvenidaCentralLeste",
                             "AvenidaCentralOeste", "CaisOeste", "CaisLeste", "EstradaPorto"})
        lampsAlong(plan, roadNamed(plan, name), 60, "2_");
    towPointAt(plan, roadNamed(plan, "EstradaSerra"), 700);
    towPointAt(plan, roadNamed(plan, "EstradaOeste2"), 120);
    towPointAt(plan, roadNamed(plan, "EstradaLeste"), 120);
    towPointAt(plan, roadNamed(plan, "EstradaColinas"), 150);
    towPointAt(plan, roadNamed(plan, "EstradaNorte"), 40);
}

}  // namespace

// Terrain, then roads, then whatever looks roads up by name; graph and lanes are read from the
// finished network.
MapPlan planMap2() {
    MapPlan plan;
    plan.layout.name = "Mapa2";
    plan.terrain = hillTerrain;
    // The south edge leaves room for the boats, which sail out to z = -660.
    plan.min = {-600, -760};
    plan.max = {600, 960};
    addRoads(plan);
    addZones(plan);
    addHarbour(plan);
    addScenery(plan);
    plan.layout.graph = plan.roads.graph();
    plan.layout.lanes = plan.roads.lanes();
    return plan;
}

}  // namespace worldgen
