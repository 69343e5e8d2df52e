// One built-in map: its model with static colliders, and the objects its layout places under it.
#include <string_view>

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/traffic/TrafficLane.h"
#include "game/freight/GPS.h"
#include "game/freight/PointEdit.h"
#include "game/presentation/AtivarObjetosPorDistancia.h"
#include "game/presentation/BoatSystem.h"
#include "game/presentation/GameLayers.h"
#include "game/presentation/PosteConfig.h"
#include "game/presentation/WorldContent.h"
#include "game/presentation/WorldPlacing.h"
#include "game/presentation/scene_world.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using world::findDeep;
using world::poseObject;
using world::zoneObject;

namespace {

// Trees, icons, water, markers, boats and buoys get no collider; everything else of the model is solid.
bool solid(const GameObject& g) {
    // Starts at the object itself and climbs to the root, so a part is skipped when any ancestor
    // is: a mesh "Helice" under "Barco1" gets no collider. Names are matched by their beginning,
    // in exact case.
    for (const GameObject* p = &g; p; p = p->parent())
        for (std::string_view skip : {"Arvore", "Icone", "Agua", "Marcador", "Barco", "Boia"})
            if (p->name().starts_with(skip)) return false;
    return true;
}

// Collects the meshes first and changes them afterwards, so no component is added while the walk
// is still going through the objects.
void addColliders(GameObject& world) {
    std::vector<GameObject*> meshes;
    world.walk([&](GameObject& g) {
        if (g.getComponent<engine::MeshFilter>() && solid(g)) meshes.push_back(&g);
        // Returning true keeps the walk going, also below objects that were not taken.
        return true;
    });
    for (GameObject* g : meshes) {
        g->setLayer(layers::kWorld);
        g->addComponent<engine::MeshCollider>();
    }
}

// Metres between two connectors' paths below which they count as crossing (about a car's width).
constexpr float kConnectorClearance = 2.5f;

// An empty object that groups what a layout places, so the objects of one kind sit together under
// the map.
GameObject* holder(Scene& scene, const char* name, GameObject* parent) { return scene.createObject(name, parent); }

// Places the job zones, delivery points, fuel stations and tow points, each kind under its own
// holder. As the holders are children of the map, hiding the map hides them too.
void placeZones(Scene& scene, const MapLayout& layout, GameObject& world, MapRecord& r) {
    GameObject* jobs = holder(scene, "ZonasCarga", &world);
    for (const LayoutJobZone& z : layout.jobZones) {
        JobZoneRecord j;
        j.zone = zoneObject(scene, z.zone, jobs);
        // Child of its zone, so it is hidden or shown together with it.
        j.trailerSpawn = poseObject(scene, "SpawnReboque", z.trailerSpawn, j.zone);
        j.icon = findDeep(world, z.icon);
        // A job zone whose icon is not found is still recorded, with a null icon. `jobIcons` can
        // therefore be shorter than `jobZones`, and an index into one does not fit the other.
        if (j.icon) r.jobIcons.push_back(j.icon);
        r.jobZones.push_back(j);
    }
    GameObject* points = holder(scene, "PontosEntrega", &world);
    for (const LayoutZone& z : layout.deliveryPoints) r.deliveryPoints.push_back(zoneObject(scene, z, points));
    GameObject* fuel = holder(scene, "PostosCombustivel", &world);
    for (const LayoutZone& z : layout.fuelStations) r.fuelStations.push_back(zoneObject(scene, z, fuel));
    GameObject* tow = holder(scene, "PontosGuincho", &world);
    for (size_t i = 0; i < layout.towPoints.size(); ++i)
        r.towPoints.push_back(poseObject(scene, "PontoGuincho" + std::to_string(i + 1), layout.towPoints[i], tow));
}

// Lamps stay dark until night; the lamp list names the lights, which hang under their posts. The clock lights a
// lamp by activating its object, so the light object starts inactive with its light enabled.
void placeLamps(const MapLayout& layout, GameObject& world, MapRecord& r) {
    // A name without an object in the model is passed over, so `lampLights` can be shorter than
    // the layout's list.
    for (const std::string& name : layout.lamps) {
        GameObject* bulb = findDeep(world, name);
        if (!bulb) continue;
        auto* light = bulb->addComponent<engine::Light>();
        light->type = engine::Light::Type::Point;
        light->color = {1.0f, 0.86f, 0.62f};
        light->range = 22;
        light->intensity = 1.6f;
        bulb->setActive(false);
        // The bulb's direct parent counts as its post and gets a component that lists this bulb.
        if (GameObject* post = bulb->parent()) post->addComponent<PosteConfig>()->luzes = {bulb};
        r.lampLights.push_back(bulb);
    }
}

// Works in two passes: the first creates each lane with its waypoints and path, the second links
// lanes to their successors. A lane may lead to one further down the list, which does not exist
// yet during the first pass.
void placeLanes(Scene& scene, const MapLayout& layout, GameObject& world, MapRecord& r) {
    GameObject* lanes = holder(scene, "Lanes", &world);
    std::vector<engine::TrafficLane*> traffic, connectors;
    for (const LayoutLane& lane : layout.lanes) {
        GameObject* g = scene.createObject(lane.name, lanes);
        for (size_t i = 0; i < lane.waypoints.size(); ++i)
            scene.createObject("Waypoint" + std::to_string(i), g)->transform().setPosition(lane.waypoints[i]);
        auto* t = g->addComponent<engine::TrafficLane>();
        t->speedLimit = lane.speedLimit;
        t->junctionConnector = lane.connector;
        // Needs the waypoint children made just above, and must be done before the crossings are
        // marked, as these are judged by the distance between paths.
        t->rebuildPath();
        // Added for each lane without exception, so `traffic[i]` is the lane of `layout.lanes[i]`;
        // the successor pass relies on this.
        traffic.push_back(t);
        if (lane.connector) connectors.push_back(t);
        r.lanes.push_back(g);
    }
    // Successors are indices into the layout's lane list: a 2 in lane 0 links it to `traffic[2]`.
    // They are used unchecked, so the layout must keep them from 0 to the number of lanes less
    // one.
    for (size_t i = 0; i < layout.lanes.size(); ++i)
        for (int next : layout.lanes[i].successors) traffic[i]->successors.push_back(traffic[size_t(next)]);
    // Connectors of different junctions never come near each other, so one pass over all of them marks
    // exactly the pairs that cross inside a junction.
    engine::TrafficLane::markCrossings(connectors, kConnectorClearance);
}

// Sets up the boats found in the model, then the optional group whose children are switched by
// distance. A boat that is not found gets neither a route nor a record.
void placeBoats(Scene& scene, const MapLayout& layout, GameObject& world, MapRecord& r) {
    for (const LayoutBoat& b : layout.boats) {
        GameObject* boat = findDeep(world, b.name);
        if (!boat) continue;
        auto* sail = boat->addComponent<BoatSystem>();
        sail->speedBoat = 5;
        sail->rotacaoSuave = 1.5f;
        sail->timeToStart = 2;
        // The route hangs under the map and not under the boat; otherwise the waypoints would move
        // along with the boat that steers for them.
        GameObject* route = holder(scene, ("Rota" + b.name).c_str(), &world);
        for (size_t i = 0; i < b.waypoints.size(); ++i) {
            GameObject* w = scene.createObject("Waypoint" + std::to_string(i), route);
            w->transform().setPosition(b.waypoints[i]);
            sail->waypoints.push_back(w);
        }
        // A boat without a propeller part still sails; its `engines` list just stays empty.
        if (GameObject* propeller = boat->find("Helice")) sail->engines.push_back(propeller);
        r.boats.push_back(boat);
    }
    // The boats are finished by now, so leaving here skips only the group.
    if (layout.group.empty()) return;
    r.group = findDeep(world, layout.group);
    if (!r.group) return;
    r.groupReference = poseObject(scene, "Referencia" + layout.group, layout.groupReference, &world);
    auto* nearest = r.group->addComponent<AtivarObjetosPorDistancia>();
    nearest->player = r.groupReference;
    nearest->distanciaAtivar = 250;
    // Takes the direct children only, so whatever lies deeper is switched along with its parent.
    for (size_t i = 0; i < r.group->childCount(); ++i) nearest->objetos.push_back(r.group->child(i));
}

// Records the poses in layout order, turning the stored Euler angles into a rotation. Without any
// poses, no holder is made and the list stays empty.
void placeCameras(Scene& scene, const MapLayout& layout, GameObject& world, MapRecord& r) {
    if (layout.cameraPoses.empty()) return;
    GameObject* poses = holder(scene, "PosesCameraMenu", &world);
    for (const LayoutCamera& c : layout.cameraPoses) {
        GameObject* g = scene.createObject(c.name, poses);
        g->transform().setPositionAndRotation(c.position, engine::Quat::euler(c.euler));
        r.cameraPoses.push_back(g);
    }
}

// At the world origin, outside the map object, so its node objects' poses are their world positions.
void placeGps(Scene& scene, const MapLayout& layout, const char* name, MapRecord& r) {
    r.gpsObject = scene.createObject(std::string("GPS") + name);
    r.gps = r.gpsObject->addComponent<GPS>();
    std::vector<PointEdit*> nodes;
    for (size_t i = 0; i < layout.graph.size(); ++i) {
        GameObject* g = scene.createObject("Point" + std::to_string(i), r.gpsObject);
        g->transform().setPosition(layout.graph[i].position);
        auto* p = g->addComponent<PointEdit>();
        // The node keeps its position as data besides the object's own, and its index is its place
        // in the layout's graph, which the neighbour lists refer to.
        p->position = layout.graph[i].position;
        p->index = int32_t(i);
        nodes.push_back(p);
    }
    // A second pass, because a node may name a neighbour that comes later in the list. Links are
    // added just as listed, so a two-way road needs each node in the other's list, and each index
    // must lie within the graph.
    for (size_t i = 0; i < layout.graph.size(); ++i)
        for (int n : layout.graph[i].neighbours) nodes[i]->neighbours.push_back(nodes[size_t(n)]);
    // Runs last, once all nodes exist and are linked.
    r.gps->LoadGPSData();
}

}  // namespace

// Builds one map from its model and its layout, both looked up by `name`, and fills the record
// step by step. The GPS object stands outside the map object, so `shown` does not affect it.
MapRecord buildMap(Scene& scene, const char* name, bool shown) {
    MapRecord r;
    auto* library = scene.engine().service<engine::ContentLibrary>();
    auto* content = scene.engine().service<WorldContent>();
    const engine::ModelData* model = library ? library->model(name) : nullptr;
    const MapLayout* layout = content ? content->map(name) : nullptr;
    // Without both the model and the layout nothing is built, and the caller gets a record with
    // its default values.
    if (!model || !layout) return r;
    GameObject* world = engine::ModelBuilder::build(scene, *model, name);
    // Hidden first, so the hidden map's components never start.
    if (!shown) world->setActive(false);
    r.world = world;
    r.deliveryDistance = layout->deliveryDistance;
    // Runs before anything is placed, so only the model's own meshes are considered and not the
    // zones, routes and other objects added below.
    addColliders(*world);
    placeZones(scene, *layout, *world, r);
    placeLamps(*layout, *world, r);
    placeLanes(scene, *layout, *world, r);
    placeBoats(scene, *layout, *world, r);
    placeCameras(scene, *layout, *world, r);
    placeGps(scene, *layout, name, r);
    return r;
}

}  // namespace game
