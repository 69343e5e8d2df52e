/*
 * Turns JSON text into map and district layouts. parsed() is the one step that can fail: it needs
 * valid JSON with an object at the top. Below that, the small readers replace a missing or
 * mistyped value with a default, so "{}" gives an empty layout and no error.
 */
#include "game/presentation/WorldLayout.h"

#include "engine/platform/Json.h"

namespace game {

using engine::Json;
using engine::Vec3;

namespace {

float number(const Json& j) { return j.is_number() ? j.get<float>() : 0.0f; }

// Needs exactly three elements, or the result is the zero vector. A single bad element becomes 0:
// [1, "a", 3] gives (1, 0, 3).
Vec3 vec(const Json& j) {
    if (!j.is_array() || j.size() != 3) return {};
    return {number(j[0]), number(j[1]), number(j[2])};
}

// Returns a reference to a shared null value when the key is missing or `j` is no object, so
// lookups can be chained without checks. Otherwise the reference points into `j`, which must
// outlive it.
const Json& member(const Json& j, const char* key) {
    static const Json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

std::string text(const Json& j, const char* key) {
    const Json& m = member(j, key);
    return m.is_string() ? m.get<std::string>() : std::string();
}

LayoutPose pose(const Json& j) { return {vec(member(j, "position")), number(member(j, "yaw"))}; }

LayoutZone zone(const Json& j) { return {text(j, "name"), pose(j), vec(member(j, "size"))}; }

// Every item gives one entry in the same order, and a malformed one becomes a default entry
// instead of being dropped. Graph and lane links are positions in these lists, so dropping an item
// would shift them.
template <class F>
auto list(const Json& j, const char* key, F f) {
    std::vector<decltype(f(j))> out;
    const Json& a = member(j, key);
    if (a.is_array())
        for (const Json& item : a) out.push_back(f(item));
    return out;
}

std::vector<Vec3> points(const Json& j, const char* key) { return list(j, key, vec); }

// Indices that fall outside [0, count) are dropped.
std::vector<int> indices(const Json& j, const char* key, size_t count) {
    std::vector<int> out;
    const Json& a = member(j, key);
    if (!a.is_array()) return out;
    // The sign is tested before the cast, because -1 as size_t would be huge. With a count of 3,
    // [0, 3, -1, 2] gives [0, 2]; duplicates stay.
    for (const Json& i : a)
        if (i.is_number_integer() && i.get<long long>() >= 0 && size_t(i.get<long long>()) < count)
            out.push_back(int(i.get<long long>()));
    return out;
}

std::optional<Json> parsed(std::string_view text, std::string* error) {
    auto r = engine::json::parse(text);
    if (!r || !r.value->is_object()) {
        // r.error tells of broken JSON; the fixed text is for valid JSON of another kind, such as
        // an array.
        if (error) *error = r ? "not a layout object" : r.error;
        return std::nullopt;
    }
    return std::move(*r.value);
}

}  // namespace

std::optional<MapLayout> parseMapLayout(std::string_view source, std::string* error) {
    auto j = parsed(source, error);
    if (!j) return std::nullopt;
    MapLayout m;
    m.name = text(*j, "name");
    m.deliveryDistance = number(member(*j, "deliveryDistance"));
    // Counted before the lists are built, so a node or lane may link to one that comes later.
    const size_t nodes = member(*j, "graph").is_array() ? member(*j, "graph").size() : 0;
    const size_t lanes = member(*j, "lanes").is_array() ? member(*j, "lanes").size() : 0;
    m.graph = list(*j, "graph", [&](const Json& n) {
        return LayoutNode{vec(member(n, "position")), indices(n, "neighbours", nodes)};
    });
    m.lanes = list(*j, "lanes", [&](const Json& l) {
        const Json& c = member(l, "connector");
        const Json& limit = member(l, "speedLimit");
        // A missing limit becomes 13.9 m/s, about 50 km/h, while a written 0 stays 0.
        return LayoutLane{text(l, "name"), points(l, "waypoints"), indices(l, "successors", lanes),
                          c.is_boolean() && c.get<bool>(), limit.is_number() ? number(limit) : 13.9f};
    });
    m.jobZones = list(*j, "jobZones", [](const Json& z) {
        return LayoutJobZone{zone(z), pose(member(z, "trailerSpawn")), text(z, "icon")};
    });
    m.deliveryPoints = list(*j, "deliveryPoints", zone);
    m.fuelStations = list(*j, "fuelStations", zone);
    m.towPoints = list(*j, "towPoints", pose);
    m.lamps = list(*j, "lamps", [](const Json& s) { return s.is_string() ? s.get<std::string>() : std::string(); });
    m.cameraPoses = list(*j, "cameraPoses", [](const Json& c) {
        return LayoutCamera{text(c, "name"), vec(member(c, "position")), vec(member(c, "euler"))};
    });
    m.boats = list(*j, "boats", [](const Json& b) {
        return LayoutBoat{text(b, "name"), text(b, "propeller"), points(b, "waypoints")};
    });
    m.group = text(*j, "group");
    m.groupReference = pose(member(*j, "groupReference"));
    return m;
}

// Places the file leaves out end up at the origin with yaw 0, and zones also get an empty name and
// zero size.
std::optional<DistrictLayout> parseDistrictLayout(std::string_view source, std::string* error) {
    auto j = parsed(source, error);
    if (!j) return std::nullopt;
    DistrictLayout d;
    d.worldSpawn = pose(member(*j, "worldSpawn"));
    d.firstTrailerSpawn = pose(member(*j, "firstTrailerSpawn"));
    d.trailerBrowsing = pose(member(*j, "trailerBrowsing"));
    d.spawnPlaces = list(*j, "spawnPlaces", [](const Json& s) {
        return LayoutSpawnPlace{text(s, "name"), pose(member(s, "truck")), pose(member(s, "driver"))};
    });
    d.displaySpot = pose(member(*j, "displaySpot"));
    d.workshop = zone(member(*j, "workshop"));
    d.clothesShop = zone(member(*j, "clothesShop"));
    return d;
}

}  // namespace game
