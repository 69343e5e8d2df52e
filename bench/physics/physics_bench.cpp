// One fixed step of a heavy truck-like compound body driving on a 100,000-triangle map mesh among 50 falling
// boxes: through our physics layer, and the same scene made directly in Bullet.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/GroundGrid.h"
#include "bench/BulletWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace {

using namespace engine;

// Times the same scene built twice, once from engine components in BM_OurLayerStep and once
// straight from Bullet objects in RawScene. Both take their shapes, masses, start positions and
// push from the shared constants and helpers here, so a change to the scene has to reach both
// sides or the ratio compares different work. Each side takes one untimed step, then pushes the
// truck and steps once per iteration.
constexpr int kCells = 224;  // 224 * 224 * 2 = 100,352 triangles
constexpr float kCellSize = 2.0f;
constexpr int kSteps = 400;  // both runs step the same 8 seconds, so they see the same scene
constexpr float kDt = 0.02f;

struct Part {
    bool sphere;
    Vec3 at, size;  // sphere: size.x is the radius
};
// Chassis, cab, fuel tank and six wheels (metres, in the truck's frame).
const std::vector<Part> kTruck = {
    {false, {0, 1.0f, 0}, {2.5f, 0.5f, 10}}, {false, {0, 2.4f, 3.5f}, {2.5f, 2.5f, 2.5f}},
    {false, {1.0f, 0.6f, 1}, {0.6f, 0.6f, 1.6f}}, {true, {-1.1f, 0.5f, 4}, {0.5f, 0, 0}},
    {true, {1.1f, 0.5f, 4}, {0.5f, 0, 0}}, {true, {-1.1f, 0.5f, -2}, {0.5f, 0, 0}},
    {true, {1.1f, 0.5f, -2}, {0.5f, 0, 0}}, {true, {-1.1f, 0.5f, -3.3f}, {0.5f, 0, 0}},
    {true, {1.1f, 0.5f, -3.3f}, {0.5f, 0, 0}}};
constexpr float kTruckMass = 8000;
const Vec3 kTruckStart{0, 1.0f, 0};
const Vec3 kPush{0, 0, 40000};  // newtons, every step

std::shared_ptr<Mesh> mapMesh() { return bench::groundGrid(kCells, kCellSize, 0.03f); }

// Ten boxes a row, 2 m apart, in five layers 1.5 m apart, so the 1 m cubes start without touching.
// Box 37 stands in column 7 of layer 3: x = 14 - 9 = 5, y = 2 + 4.5 = 6.5.
Vec3 boxStart(int i) { return {float(i % 10) * 2.0f - 9.0f, 2.0f + float(i / 10) * 1.5f, 20.0f}; }

void BM_OurLayerStep(benchmark::State& state) {
    Engine engine;
    engine.loadScene({});
    Scene& s = engine.scene();
    GameObject* map = s.createObject("Mapa");
    map->addComponent<MeshFilter>(mapMesh());
    map->addComponent<MeshCollider>();
    GameObject* truck = s.createObject("Caminhao");
    truck->transform().setPosition(kTruckStart);
    // The colliders sit on child objects while the one Rigidbody sits on the truck itself, the
    // counterpart of the compound shape in RawScene.
    for (size_t i = 0; i < kTruck.size(); ++i) {
        GameObject* part = s.createObject("Parte" + std::to_string(i), truck);
        part->transform().setLocalPosition(kTruck[i].at);
        if (kTruck[i].sphere)
            part->addComponent<SphereCollider>()->setRadius(kTruck[i].size.x);
        else
            part->addComponent<BoxCollider>()->setSize(kTruck[i].size);
    }
    auto* rb = truck->addComponent<Rigidbody>();
    rb->setMass(kTruckMass);
    for (int i = 0; i < 50; ++i) {
        GameObject* box = s.createObject("Caixa");
        box->transform().setPosition(boxStart(i));
        box->addComponent<BoxCollider>()->setSize(Vec3::one());
        box->addComponent<Rigidbody>()->setMass(20);
    }
    PhysicsWorld& world = s.system<PhysicsWorld>();
    world.fixedStep(kDt);  // builds the map mesh, outside the timing
    for (auto _ : state) {
        rb->addForce(kPush);
        world.fixedStep(kDt);
    }
    benchmark::DoNotOptimize(truck->transform().position());
}

struct RawScene : bench::BulletWorld {
    bench::BulletMesh map{*mapMesh()};
    // Owns the shapes that the compound and the bodies refer to by raw pointer. Holding them
    // through unique_ptr keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCompoundShape compound;
    btRigidBody* truck = nullptr;

    // The shapes are members here and so are destroyed before the base class and its world; the
    // bodies must be removed first, while their shapes still exist.
    ~RawScene() { removeAll(); }

    RawScene() {
        addBody(0, map.shape.get(), btVector3(0, 0, 0));  // the usual static body of mass 0
        for (const Part& p : kTruck) {
            // Bullet's box takes half extents, where Part holds full edge lengths: the chassis of
            // 2.5 x 0.5 x 10 m becomes 1.25 x 0.25 x 5.
            if (p.sphere)
                shapes.push_back(std::make_unique<btSphereShape>(p.size.x));
            else
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(p.at.x, p.at.y, p.at.z)),
                                   shapes.back().get());
        }
        truck = addBody(kTruckMass, &compound, btVector3(kTruckStart.x, kTruckStart.y, kTruckStart.z));
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btCollisionShape* box = shapes.back().get();
        for (int i = 0; i < 50; ++i) {
            Vec3 at = boxStart(i);
            addBody(20, box, btVector3(at.x, at.y, at.z));
        }
    }
};

void BM_BulletAloneStep(benchmark::State& state) {
    RawScene scene;
    // With 0 as the substep limit, Bullet advances by exactly the time given, in one step and
    // without interpolation, which matches one fixedStep of our layer.
    scene.world.stepSimulation(kDt, 0, kDt);
    btTransform sink;
    for (auto _ : state) {
        // Bullet clears the applied forces at the end of a step, so the push is given again each
        // time.
        scene.truck->applyCentralForce(btVector3(kPush.x, kPush.y, kPush.z));
        scene.world.stepSimulation(kDt, 0, kDt);
        // A game reads every pose back once a step; so does our layer.
        for (auto& o : scene.objects) sink = o->getWorldTransform();
        benchmark::DoNotOptimize(sink);
    }
}

}  // namespace

BENCHMARK(BM_OurLayerStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletAloneStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The names carry the iteration count, so the 400 here has to change together with kSteps.
    return bench::runWithRatios(argc, argv,
                                {{"BM_OurLayerStep/iterations:400", "BM_BulletAloneStep/iterations:400", "at most 1.2"}});
}
