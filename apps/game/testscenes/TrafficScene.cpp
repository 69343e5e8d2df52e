/*
 * Lays out a square road grid and sets up the cars that drive on it. The drawn roads and the
 * parked truck are placed from the finished grid, so the grid has to be built first. Three
 * inactive car templates then go to a spawner, together with a focus object, distances and layers.
 * The truck's layer is also the spawner's obstacle mask, so the two have to change together. The
 * visible boxes share one unit mesh and get their size from the scale of their transforms.
 */
#include "apps/game/testscenes/TrafficScene.h"

#include <memory>
#include <string>

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficGrid.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"

using namespace engine;

namespace {

constexpr int kJunctions = 4;
constexpr float kSpacing = 70;  // metres between junctions
constexpr int kVehicleLayer = 8;  // the parked truck: what the cars cast against
constexpr int kTrafficLayer = 9;
constexpr int kCars = 30;

// A box of 24 corners (flat faces), centred on the object.
std::shared_ptr<Mesh> boxMesh() {
    // Made on the first call and shared from then on, so a change to this mesh shows in every box
    // drawn here.
    static std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Box";
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int a = 0; a < 3; ++a)
            for (float sign : {1.0f, -1.0f}) {
                Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
                // The same corner order would run the other way round on the opposite face, hence
                // the swap. For +X it gives u = Z and v = Y, and the corners (1,-1,-1), (1,1,-1),
                // (1,1,1), (1,-1,1) before halving.
                if (sign > 0) std::swap(u, v);  // wound clockwise seen from outside
                uint32_t base = uint32_t(m->positions.size());
                for (Vec3 corner : {n - u - v, n - u + v, n + u + v, n + u - v}) {
                    m->positions.push_back(corner * 0.5f);
                    m->normals.push_back(n);
                }
                m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        return m;
    }();
    return mesh;
}

GameObject* box(Scene& scene, const std::string& name, Vec3 at, Vec3 size, Color color, GameObject* parent) {
    GameObject* g = scene.createObject(name, parent);
    g->transform().setLocalPosition(at);
    // Children inherit this scale, so a box parented to another box gives its position and size as
    // fractions of that box.
    g->transform().setLocalScale(size);
    g->addComponent<MeshFilter>(boxMesh());
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard), name);
    material->color = color;
    g->addComponent<MeshRenderer>()->setSharedMaterial(material);
    return g;
}

// Shows the night body while the car's night flag is set, the day body otherwise (the scene's own stand-in
// for the game's car lights).
class NightBodies : public Component {
public:
    Ref<GameObject> day, night;
    void update() override {
        // The flag is read again on every update, so a change of it swaps the bodies at the next
        // one.
        auto* car = getComponent<TrafficCarController>();
        if (!car) return;
        if (day) day->setActive(!car->night);
        if (night) night->setActive(car->night);
    }
};

GameObject* carTemplate(Scene& scene, const std::string& name, Color color) {
    GameObject* root = scene.createObject(name);
    // The template itself stays inactive; it is a pattern for the spawner and not a car on the
    // road.
    root->setActive(false);
    auto* collider = root->addComponent<BoxCollider>();
    collider->setSize({1.8f, 1.5f, 4.4f});
    collider->setCenter({0, 0.75f, 0});
    auto* car = root->addComponent<TrafficCarController>();
    GameObject* day = box(scene, "Body Day", {0, 0.85f, 0}, {1.8f, 1.1f, 4.4f}, color, root);
    // In fractions of the day body: 0.9 x 0.6 x 0.5 becomes 1.62 x 0.66 x 2.2 m, centred 0.77 m
    // above the body's centre.
    box(scene, "Cabin", {0, 0.7f, -0.3f}, {0.9f, 0.6f, 0.5f}, color, day);
    GameObject* night = box(scene, "Body Night", {0, 0.85f, 0}, {1.8f, 1.1f, 4.4f},
                            {color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1}, root);
    box(scene, "Headlights", {0, 0.05f, 0.51f}, {0.9f, 0.2f, 0.02f}, {1, 1, 0.6f, 1}, night);
    night->setActive(false);
    auto* bodies = root->addComponent<NightBodies>();
    bodies->day = day;
    bodies->night = night;
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 are the front pair, which steers; even numbers are on the -X side. The
        // height of 0.35 is half the wheel's 0.7, so it just touches the ground.
        Vec3 at{i % 2 ? 0.95f : -0.95f, 0.35f, i < 2 ? 1.4f : -1.4f};
        GameObject* wheel = box(scene, "Wheel " + std::to_string(i), at, {0.3f, 0.7f, 0.7f}, {0.1f, 0.1f, 0.1f, 1}, root);
        (i < 2 ? car->steeredWheels : car->wheels).push_back(wheel);
    }
    return root;
}

void roads(Scene& scene, const TrafficGrid& grid) {
    GameObject* holder = scene.createObject("Roads");
    // Three gaps of 70 m plus 20 make 230 m, so each road runs 10 m past the outer junctions at
    // both ends.
    float span = (kJunctions - 1) * kSpacing + 20;
    Vec3 o = grid.settings.origin;
    float mid = (kJunctions - 1) * kSpacing * 0.5f;
    for (int i = 0; i < kJunctions; ++i) {
        float at = i * kSpacing;
        box(scene, "Road X " + std::to_string(i), {o.x + mid, 0.01f, o.z + at}, {span, 0.02f, 9}, {0.2f, 0.2f, 0.22f, 1},
            holder);
        // Set 2 mm higher than the X roads, so that the two surfaces do not flicker where they
        // cross.
        box(scene, "Road Z " + std::to_string(i), {o.x + at, 0.012f, o.z + mid}, {9, 0.02f, span}, {0.2f, 0.2f, 0.22f, 1},
            holder);
    }
}

// A truck's body standing halfway along one lane, facing down it.
void parkedTruck(Scene& scene, const TrafficGrid& grid) {
    TrafficLane* lane = grid.road(1, 1, 2, 1);
    if (!lane) return;
    float at = lane->length() * 0.6f;
    // Raised by half its height of 3.2 m, so that the box stands on the lane.
    GameObject* truck = box(scene, "Parked Truck", lane->pointAt(at) + Vec3{0, 1.6f, 0}, {2.5f, 3.2f, 10}, {0.8f, 0.5f, 0.1f, 1},
                            nullptr);
    truck->transform().setRotation(Quat::lookRotation(lane->directionAt(at)));
    truck->setLayer(kVehicleLayer);
    truck->addComponent<BoxCollider>();
}

}  // namespace

void buildTrafficScene(Scene& scene) {
    lightTestScene(scene, {0.55f, 0.7f, 0.9f, 1}, 0.35f);
    box(scene, "Ground", {0, -0.1f, 0}, {600, 0.2f, 600}, {0.35f, 0.5f, 0.3f, 1}, nullptr);
    TrafficGridSettings settings;
    settings.columns = settings.rows = kJunctions;
    settings.spacing = kSpacing;
    float half = (kJunctions - 1) * kSpacing * 0.5f;
    // Moves the grid back by half its 210 m width, which centres it on the world origin.
    settings.origin = {-half, 0, -half};
    TrafficGrid grid = buildTrafficGrid(scene, settings);
    roads(scene, grid);
    parkedTruck(scene, grid);

    GameObject* camObject = scene.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = 60;
    camObject->transform().setPosition({0, 115, -165});
    camObject->transform().lookAt({0, 0, -5});

    GameObject* focus = scene.createObject("Traffic Focus");
    auto* spawner = scene.createObject("Traffic")->addComponent<TrafficSpawner>();
    spawner->carTemplates = {carTemplate(scene, "Car Red", {0.8f, 0.15f, 0.1f, 1}),
                             carTemplate(scene, "Car Blue", {0.15f, 0.3f, 0.85f, 1}),
                             carTemplate(scene, "Car White", {0.9f, 0.9f, 0.9f, 1})};
    spawner->focus = focus;
    spawner->nearDistance = 10;
    // The corner junctions lie about 148 m from the centre of the grid (105 m each way), well
    // within this distance.
    spawner->farDistance = 250;
    spawner->removalDistance = 300;
    spawner->carLayer = kTrafficLayer;
    // A mask with one bit per layer, not a layer number: layer 8 becomes 256.
    spawner->obstacleLayers = 1u << kVehicleLayer;
    spawner->setMaxCars(kCars);
}
