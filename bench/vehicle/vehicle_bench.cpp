// One fixed step of 1 and of 16 eight-wheel trucks, each towing a linked six-wheel trailer, driving on a
// 100,000-triangle ground: through our vehicle layer (set-up, controller, wheel controllers, hitch), and the same
// bodies and wheel counts as Bullet's own raycast vehicles joined by a point constraint, stepped by Bullet alone.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/BoxMesh.h"
#include "bench/GroundGrid.h"
#include "bench/BulletWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"

namespace {

using namespace engine;

constexpr int kCells = 224;  // 224 * 224 * 2 = 100,352 triangles
constexpr float kCellSize = 4.0f;
constexpr float kDt = 0.02f;
// The benchmark names paired in main spell this count out as "iterations:300", so change it there
// too. At 0.02 s a step, 300 steps time 6 s of driving.
constexpr int kSteps = 300;
// Only the raw Bullet scene takes these masses; the layer's vehicles are built from their presets.
constexpr float kTruckMass = 8000, kTrailerMass = 6000;

struct Spot {
    const char* name;
    Vec3 at;
};
// The order matters to the Bullet scene: its first two entries become front wheels and entries 4
// to 7 (RL, RR, RL1, RR1) take the engine force.
const std::vector<Spot> kTruckWheels = {{"FL", {-1, 0.5f, 3.0f}},   {"FR", {1, 0.5f, 3.0f}},   {"FL1", {-1, 0.5f, 1.6f}},
                                        {"FR1", {1, 0.5f, 1.6f}},   {"RL", {-1, 0.5f, -1.2f}}, {"RR", {1, 0.5f, -1.2f}},
                                        {"RL1", {-1, 0.5f, -2.6f}}, {"RR1", {1, 0.5f, -2.6f}}};
const std::vector<Spot> kTrailerWheels = {{"FL", {-1, 0.5f, -3.5f}}, {"FR", {1, 0.5f, -3.5f}},
                                          {"FL1", {-1, 0.5f, -4.8f}}, {"FR1", {1, 0.5f, -4.8f}},
                                          {"RL", {-1, 0.5f, -6.1f}}, {"RR", {1, 0.5f, -6.1f}}};
const Vec3 kHitch{0, 1.3f, -1.6f};    // on the truck
const Vec3 kKingpin{0, 1.3f, 6.0f};   // on the trailer
constexpr float kTrailerBehind = 7.6f;  // trailer origin behind the truck's, points meeting

std::shared_ptr<Mesh> groundMesh() { return bench::groundGrid(kCells, kCellSize, 0.05f); }

using bench::boxMesh;

// Rows of four, 40 m apart both ways: truck 5 gets x = 1 * 40 - 60 = -20 and z = 1 * 40 - 60 =
// -20. The spacing leaves room for the trailer behind each truck. The height of 0.6 m lets the
// vehicles drop onto their wheels during the warm-up.
Vec3 startOf(int i) { return {float(i % 4) * 40.0f - 60.0f, 0.6f, float(i / 4) * 40.0f - 60.0f}; }

// Builds the object tree first and runs the set-up last, because run() needs the preset, the
// wheels and the flags already in place. Positions in spots and bodyAt are relative to the root,
// which stands at the given point.
VehicleController* build(Scene& s, const char* name, Vec3 at, const std::vector<Spot>& spots, Vec3 bodyAt,
                         Vec3 bodySize, const VehiclePreset& preset) {
    GameObject* root = s.createObject(name);
    root->transform().setPosition(at);
    GameObject* body = s.createObject("Cabine", root);
    body->transform().setLocalPosition(bodyAt);
    body->addComponent<MeshFilter>(boxMesh(bodySize));
    std::vector<Ref<GameObject>> wheels;
    for (const Spot& w : spots) {
        GameObject* g = s.createObject(w.name, root);
        g->transform().setLocalPosition(w.at);
        g->addComponent<MeshFilter>(boxMesh({0.35f, 1.0f, 1.0f}));
        wheels.push_back(g);
    }
    auto* setup = root->addComponent<VehicleSetup>();
    setup->preset = preset;
    setup->wheels = wheels;
    setup->addCamera = setup->addEnterExitPoints = false;
    return setup->run();
}

// The vehicles are built while the scene loads, then hitched, started and put in gear, and left to
// settle for 100 steps. The throttle is applied only after that, so the timed steps cover pulling
// away under load.
void BM_OurLayerStep(benchmark::State& state) {
    int trucks = int(state.range(0));
    Engine engine;
    std::vector<VehicleController*> towing, towed;
    engine.loadScene([&](Scene& s) {
        GameObject* g = s.createObject("Chao");
        g->addComponent<MeshFilter>(groundMesh());
        g->addComponent<MeshCollider>();
        VehiclePreset tp = VehiclePreset::heavyTruck();
        tp.module.pointOffset = kHitch;
        tp.hasExhaust = false;
        VehiclePreset rp = VehiclePreset::semiTrailer();
        rp.module.pointOffset = kKingpin;
        for (int i = 0; i < trucks; ++i) {
            Vec3 at = startOf(i);
            towing.push_back(build(s, "Caminhao", at, kTruckWheels, {0, 1.8f, 1.75f}, {2.4f, 1.6f, 3.5f}, tp));
            towed.push_back(build(s, "Reboque", at - Vec3{0, 0, kTrailerBehind}, kTrailerWheels, {0, 2.5f, 0.5f},
                                  {2.4f, 2.0f, 11.6f}, rp));
        }
    });
    for (int i = 0; i < trucks; ++i) {
        // The start positions already bring hitch and kingpin together, so linking has no gap to
        // pull shut.
        towing[size_t(i)]->modules().hitch->attach(*towing[size_t(i)], *towed[size_t(i)]);
        towing[size_t(i)]->combustionEngine().start();
        towing[size_t(i)]->transmission().setGear(towing[size_t(i)]->transmission().neutralIndex() + 1);
    }
    for (int i = 0; i < 100; ++i) engine.step(kDt);  // settle and start, outside the timing
    for (VehicleController* v : towing) v->input().setThrottle(0.6f);
    for (auto _ : state) engine.step(kDt);
    // This counter works out as time per step divided by trucks: a step of 800 us with 16 trucks
    // shows as 50 us each. It lets the runs with 1 and 16 trucks be compared directly.
    state.counters["per_truck"] =
        benchmark::Counter(double(trucks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(towing[0]->transform().position());
}

// The same bodies and wheels as Bullet's raycast vehicles.
struct RawScene : bench::BulletWorld {
    // Bullet's vertex array points into these two vectors without copying them, so they must not
    // be resized once it is made. They are declared before the array and the ground shape so that
    // they are destroyed after both.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btCollisionShape> groundShape, truckShape, trailerShape;
    // The ground is added first, so it is entry 0; a truck and its trailer follow for each pair.
    std::vector<btRigidBody*> bodies;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    btRaycastVehicle::btVehicleTuning tuning;

    btRigidBody* add(float mass, btCollisionShape* shape, btVector3 at) {
        bodies.push_back(addBody(mass, shape, at));
        return bodies.back();
    }

    btRaycastVehicle* addVehicle(btRigidBody* body, const std::vector<Spot>& spots, bool steers) {
        // A body that fell asleep would make the step cheaper and spoil the comparison.
        body->setActivationState(DISABLE_DEACTIVATION);
        vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, body, raycaster.get()));
        btRaycastVehicle* v = vehicles.back().get();
        // Axis indices: x is right, y is up and z is forward, as in the wheel positions.
        v->setCoordinateSystem(0, 1, 2);
        world.addAction(v);
        for (size_t i = 0; i < spots.size(); ++i) {
            // The suspension ray starts 0.3 m above the wheel's place, which is the rest length
            // passed below, so at rest length the wheel's centre is back on its spot. For the
            // truck's FL: -1.3 + 0.3 = -1.0, and 0.3 down the ray is -1.3 again.
            Vec3 p = spots[i].at + Vec3{0, 0.3f, 0};
            v->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.5f, tuning,
                        steers && i < 2);
        }
        return v;
    }

    explicit RawScene(int trucks) {
        auto mesh = groundMesh();
        for (Vec3 p : mesh->positions) vertices.insert(vertices.end(), {p.x, p.y, p.z});
        for (uint32_t i : mesh->indices) indices.push_back(int(i));
        array = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), int(3 * sizeof(int)),
                                                             int(vertices.size() / 3), vertices.data(),
                                                             int(3 * sizeof(btScalar)));
        // The bounding tree is built right here from the vertex data, so the vectors must be
        // filled before this.
        groundShape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
        add(0, groundShape.get(), btVector3(0, 0, 0));
        // Bullet boxes take half extents: these are the 2.4 x 1.6 x 3.5 m cab and, below, the 2.4
        // x 2.0 x 11.6 m trailer body of the other benchmark.
        truckShape = std::make_unique<btBoxShape>(btVector3(1.2f, 0.8f, 1.75f));
        trailerShape = std::make_unique<btBoxShape>(btVector3(1.2f, 1.0f, 5.8f));
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        // Must be set before addVehicle, as each wheel copies it. Bullet's default of 6000 N is
        // too little here: 8000 kg on eight wheels is about 9800 N per wheel.
        tuning.m_maxSuspensionForce = 140000;
        for (int i = 0; i < trucks; ++i) {
            Vec3 at = startOf(i);
            btRigidBody* truck = add(kTruckMass, truckShape.get(), btVector3(at.x, at.y + 1.8f, at.z + 1.75f));
            btRigidBody* trailer =
                add(kTrailerMass, trailerShape.get(), btVector3(at.x, at.y + 2.5f, at.z - kTrailerBehind + 0.5f));
            // A Bullet body's origin is the centre of its box, not the vehicle's root, so the
            // wheel positions are moved by the opposite of the box's offset.
            btRaycastVehicle* v = addVehicle(truck, shifted(kTruckWheels, {0, -1.8f, -1.75f}), true);
            addVehicle(trailer, shifted(kTrailerWheels, {0, -2.5f, -0.5f}), false);
            // The force stays set on the wheel until changed, so one call drives the whole run,
            // warm-up included.
            for (int w = 4; w < 8; ++w) v->applyEngineForce(3000, w);
            // The pivots are kHitch and kKingpin measured from the box centres: 1.3 - 1.8 = -0.5
            // and -1.6 - 1.75 = -3.35 on the truck, 1.3 - 2.5 = -1.2 and 6.0 - 0.5 = 5.5 on the
            // trailer. They are written out, so they must follow any change to those points.
            joints.push_back(std::make_unique<btPoint2PointConstraint>(*truck, *trailer, btVector3(0, -0.5f, -3.35f),
                                                                      btVector3(0, -1.2f, 5.5f)));
            // The flag turns off collision between the two linked bodies.
            world.addConstraint(joints.back().get(), true);
        }
    }
    // The world holds plain pointers to the joints and vehicles, so they must leave it before the
    // members that own them are destroyed.
    ~RawScene() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& v : vehicles) world.removeAction(v.get());
        removeAll();
    }
    static std::vector<Spot> shifted(std::vector<Spot> spots, Vec3 by) {
        for (Spot& s : spots) s.at = s.at + by;
        return spots;
    }
};

void BM_BulletRaycastVehicleStep(benchmark::State& state) {
    int trucks = int(state.range(0));
    RawScene scene(trucks);
    // With zero substeps allowed, Bullet takes exactly one step of the given length instead of
    // accumulating time, which matches one fixed step of the engine.
    for (int i = 0; i < 100; ++i) scene.world.stepSimulation(kDt, 0, kDt);
    btTransform sink;
    for (auto _ : state) {
        scene.world.stepSimulation(kDt, 0, kDt);
        // A game reads every pose back once a step (bodies and wheels); so does our layer.
        for (auto& b : scene.bodies) sink = b->getWorldTransform();
        for (auto& v : scene.vehicles)
            for (int w = 0; w < v->getNumWheels(); ++w) {
                // The getter only returns the stored pose, so it is recomputed from the body's new
                // position first.
                v->updateWheelTransform(w, true);
                sink = v->getWheelTransformWS(w);
            }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["per_truck"] =
        benchmark::Counter(double(trucks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// The fixed iteration count makes both sides time the same stretch of driving after their warm-up.
BENCHMARK(BM_OurLayerStep)->Arg(1)->Arg(16)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicleStep)->Arg(1)->Arg(16)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"BM_OurLayerStep/1/iterations:300", "BM_BulletRaycastVehicleStep/1/iterations:300", "at most 1.5"},
         {"BM_OurLayerStep/16/iterations:300", "BM_BulletRaycastVehicleStep/16/iterations:300", "at most 1.5"}});
}
