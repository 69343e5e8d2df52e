/*
 * Turns the layout structs into JSON text, one function for a map and one for the shared district.
 * Both build an object key by key from small helpers that nest: a zone starts as a pose, a pose
 * holds a vector, and list applies such a helper or a lambda to each element of a vector. Nothing
 * is kept between calls, and the structs are only read. The key strings are the file format, so
 * whatever reads the files must change with them.
 */
#include "tools/worldgen/LayoutJson.h"

#include "engine/platform/Json.h"

namespace worldgen {

using engine::Json;

namespace {

Json vec(engine::Vec3 v) { return Json::array({engine::json::number(v.x), engine::json::number(v.y), engine::json::number(v.z)}); }

Json pose(const Pose& p) {
    Json j = Json::object();
    j["position"] = vec(p.position);
    j["yaw"] = engine::json::number(p.yaw);
    return j;
}

// Extends the pose object instead of nesting it, so position and yaw sit beside name and size.
Json zone(const Zone& z) {
    Json j = pose(z.pose);
    j["name"] = z.name;
    j["size"] = vec(z.size);
    return j;
}

Json points(const std::vector<engine::Vec3>& ps) {
    Json a = Json::array();
    for (auto p : ps) a.push_back(vec(p));
    return a;
}

// Keeps the order of the items, which matters for lanes because successors are indices into that
// array. An empty vector gives an empty array, so the key is still written.
template <class T, class F>
Json list(const std::vector<T>& items, F f) {
    Json a = Json::array();
    for (const T& i : items) a.push_back(f(i));
    return a;
}

}  // namespace

std::string mapLayoutJson(const MapLayout& L) {
    Json j = Json::object();
    j["name"] = L.name;
    j["deliveryDistance"] = engine::json::number(L.deliveryDistance);
    j["graph"] = list(L.graph, [](const GraphNode& n) {
        Json o = Json::object();
        o["position"] = vec(n.position);
        o["neighbours"] = n.neighbours;
        return o;
    });
    j["lanes"] = list(L.lanes, [](const Lane& l) {
        Json o = Json::object();
        o["name"] = l.name;
        o["waypoints"] = points(l.waypoints);
        o["successors"] = l.successors;
        o["connector"] = l.connector;
        o["speedLimit"] = engine::json::number(l.speedLimit);
        return o;
    });
    j["jobZones"] = list(L.jobZones, [](const JobZone& z) {
        // The zone's own keys stay at the top level, with the trailer's pose nested under its own
        // key so that the two positions do not collide.
        Json o = zone(z.zone);
        o["trailerSpawn"] = pose(z.trailerSpawn);
        o["icon"] = z.icon;
        return o;
    });
    // zone and pose go in by name as the converter, which works while each has a single overload.
    j["deliveryPoints"] = list(L.deliveryPoints, zone);
    j["fuelStations"] = list(L.fuelStations, zone);
    j["towPoints"] = list(L.towPoints, pose);
    j["lamps"] = L.lamps;
    j["cameraPoses"] = list(L.cameraPoses, [](const CameraPose& c) {
        Json o = Json::object();
        o["name"] = c.name;
        o["position"] = vec(c.position);
        o["euler"] = vec(c.euler);
        return o;
    });
    j["boats"] = list(L.boats, [](const Boat& b) {
        Json o = Json::object();
        o["name"] = b.name;
        o["propeller"] = b.propeller;
        o["waypoints"] = points(b.waypoints);
        return o;
    });
    j["group"] = L.group;
    j["groupReference"] = pose(L.groupReference);
    return engine::json::write(j, true);
}

std::string districtJson(const DistrictLayout& d) {
    Json j = Json::object();
    j["worldSpawn"] = pose(d.worldSpawn);
    j["firstTrailerSpawn"] = pose(d.firstTrailerSpawn);
    j["trailerBrowsing"] = pose(d.trailerBrowsing);
    j["spawnPlaces"] = list(d.spawnPlaces, [](const SpawnPlace& s) {
        Json o = Json::object();
        o["name"] = s.name;
        o["truck"] = pose(s.truck);
        o["driver"] = pose(s.driver);
        return o;
    });
    j["displaySpot"] = pose(d.displaySpot);
    j["workshop"] = zone(d.workshop);
    j["clothesShop"] = zone(d.clothesShop);
    return engine::json::write(j, true);
}

}  // namespace worldgen
