// One fixed step of a tractor pulling the built-in hitched B-double "BitremPadrao" (first trailer, dolly, second
// trailer, from the content folder the build makes) over a flat 80,000-triangle map mesh: with the game's
// components (ConfigureTrailer rigging, the fifth wheel's ConectarTrailer hitch, the rigged lamps), against the same vehicles, bodies and joints built straight on the
// vehicle layer and physics without them (the floor), in the same run. Both sides drive the same way: past the
// rigging delay the truck is hitched and started, speeds up outside the timing, then the timed steps hold the
// throttle at about 10 m/s along the mesh. Prints both, the ratio, the step and the metres driven in the timed
// steps; a side whose truck drives less than it should is reported as an error rather than a time.
#include <filesystem>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/BoxMesh.h"
#include "bench/GroundGrid.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/ConfigureTrailer.h"

namespace {

using namespace engine;

constexpr int kCells = 200;  // 200 * 200 * 2 = 80,000 triangles
constexpr float kCellSize = 5.0f;
constexpr float kDt = 0.02f;
constexpr int kSteps = 600;
constexpr int kSpeedUpSteps = 500;
constexpr float kThrottle = 0.5f;
constexpr float kLeastSpeed = 8;  // m/s over the timed steps, or the benchmark did not measure a pulling truck
constexpr float kKingpinHeight = 1.2f;
constexpr float kFifthWheelZ = -1.6f;
const Vec3 kStart{0, 0.02f, -420};
const char* const kBDouble = "BitremPadrao";
const std::filesystem::path kContent = TRAILER_BENCH_CONTENT_DIR;

using bench::boxMesh;

GameObject* part(Scene& s, GameObject* parent, const std::string& name, Vec3 at, Vec3 size = {}) {
    GameObject* g = s.createObject(name, parent);
    g->transform().setLocalPosition(at);
    if (size.x > 0) g->addComponent<MeshFilter>(boxMesh(size));
    return g;
}

// The built-in B-double, its origin (the first trailer's kingpin) at `at`.
GameObject* bDouble(Scene& s, Vec3 at) {
    auto* library = s.engine().service<ContentLibrary>();
    const ModelData* model = library ? library->model(kBDouble) : nullptr;
    if (!model) return nullptr;
    GameObject* root = ModelBuilder::build(s, *model, kBDouble);
    root->transform().setPosition(at);
    return root;
}

struct Rig {
    VehicleController* truck = nullptr;
    GameObject* fifthWheel = nullptr;
    GameObject* trailer = nullptr;
};

Rig tractor(Scene& s) {
    Rig r;
    GameObject* root = s.createObject("Caminhao");
    root->transform().setPosition(kStart + Vec3{0, 0, 0.05f - kFifthWheelZ});
    part(s, root, "Cabine", {0, 1.8f, 1.75f}, {2.4f, 1.6f, 3.5f});
    std::vector<Ref<GameObject>> wheels;
    for (auto [n, x, z] : {std::tuple{"FL", -1.0f, 2.5f}, {"FR", 1.0f, 2.5f}, {"RL", -1.0f, -2.0f}, {"RR", 1.0f, -2.0f}})
        wheels.push_back(part(s, root, n, {x, 0.5f, z}, {0.35f, 1, 1}));
    auto* setup = root->addComponent<VehicleSetup>();
    setup->preset = VehiclePreset::heavyTruck();
    setup->preset.hasExhaust = false;
    setup->wheels = wheels;
    setup->addCamera = setup->addEnterExitPoints = false;
    r.truck = setup->run();
    r.truck->input().setAutoSetup(false);
    r.fifthWheel = part(s, root, "attachmentpoint", {0, kKingpinHeight, kFifthWheelZ});
    auto* sphere = r.fifthWheel->addComponent<SphereCollider>();
    sphere->setRadius(0.4f);
    sphere->setTrigger(true);
    r.truck->modules().hitch->attachmentPoint = r.fifthWheel;
    return r;
}

void ground(Scene& s) {
    GameObject* g = s.createObject("Chao");
    g->addComponent<MeshFilter>(bench::groundGrid(kCells, kCellSize, 0));
    g->addComponent<MeshCollider>();
}

// The floor's own set-up of a body: the same preset, colliders and wheels as rigging gives it.
void setUpBody(GameObject& body) {
    auto* setup = body.addComponent<VehicleSetup>();
    setup->preset = VehiclePreset::semiTrailer();
    body.walk([&](GameObject& g) {
        if (&g == &body) return true;
        if (g.name().starts_with("Collider")) {
            g.addComponent<BoxCollider>();
            g.setLayer(game::ConfigureTrailer::kColliderLayer);
        }
        if (g.name().starts_with("FL") || g.name().starts_with("FR")) setup->wheels.emplace_back(&g);
        return true;
    });
    setup->addCamera = setup->addEnterExitPoints = false;
    setup->run();
}

ConfigurableJoint* join(GameObject& body, Vec3 point, Rigidbody* to) {
    auto* j = body.addComponent<ConfigurableJoint>();
    j->anchor = body.transform().inverseTransformPoint(point);
    j->connectedBody = to;
    j->connectedAnchor = to->transform().inverseTransformPoint(point);
    j->enableCollision = true;
    j->xMotion = j->yMotion = j->zMotion = JointMotion::Locked;
    j->angularYLimit = 70;
    return j;
}

// The floor's B-double joints, at the bodies' points as the model lays them out (as rigging joins them); each rear
// body brakes as the one ahead, as rigging sets it.
void joinFloor(Rig& r) {
    GameObject* first = r.trailer->find("Reboque1");
    GameObject* dolly = r.trailer->find("Dolly");
    GameObject* second = r.trailer->find("Reboque2");
    join(*dolly, dolly->find("AttachmentPointDolly1")->transform().position(), first->getComponent<Rigidbody>());
    join(*second, dolly->find("AttachmentPointDolly2")->transform().position(), dolly->getComponent<Rigidbody>());
    for (auto [rear, ahead] : {std::pair{dolly, first}, {second, dolly}})
        rear->getComponent<VehicleController>()->modules().trailer->towedBehind = ahead->getComponent<VehicleController>();
}

void buildFloor(Scene& s, Rig& r) {
    ground(s);
    Rig t = tractor(s);
    r = t;
    r.trailer = bDouble(s, kStart + Vec3{0, kKingpinHeight, 0});
    if (!r.trailer) return;
    for (const char* body : {"Reboque1", "Dolly", "Reboque2"}) setUpBody(*r.trailer->find(body));
    joinFloor(r);
}

void buildGame(Scene& s, Rig& r) {
    ground(s);
    r = tractor(s);
    auto* hitch = r.fifthWheel->addComponent<game::ConectarTrailer>();
    hitch->caminhao = r.truck;
    hitch->attachmentPoinTruck = r.fifthWheel;
    r.trailer = bDouble(s, kStart + Vec3{0, kKingpinHeight, 0});
    if (!r.trailer) return;
    auto* rigging = r.trailer->addComponent<game::ConfigureTrailer>();
    rigging->vhSetup = VehiclePreset::semiTrailer();
    rigging->addScriptInTrailer(*r.trailer);
}

// The floor hitches as the game does: a joint at the fifth wheel pinning the first trailer's kingpin, and the
// layer's link, so the trailers' brakes and lights follow.
void hitchFloor(Rig& r) {
    GameObject* first = r.trailer->find("Reboque1");
    auto* truckObject = &r.truck->gameObject();
    auto* j = join(*truckObject, r.fifthWheel->transform().position(), first->getComponent<Rigidbody>());
    j->connectedAnchor = {};
    auto* trailer = first->getComponent<VehicleController>();
    trailer->modules().trailer->attachmentPoint = first->find("AttachmentPoint");
    r.truck->modules().hitch->attach(*r.truck, *trailer);
}

void run(benchmark::State& state, bool withGame) {
    Engine engine;
    auto library = std::make_unique<ContentLibrary>(kContent);
    library->load({kBDouble}, {});
    engine.setService<ContentLibrary>(std::move(library));
    Rig r;
    engine.loadScene([&](Scene& s) { withGame ? buildGame(s, r) : buildFloor(s, r); });
    if (!r.trailer) return state.SkipWithError("no built-in B-double in the content folder");
    for (int i = 0; i < 30; ++i) engine.step(kDt);  // past the rigging delay: the kingpin is in range
    if (withGame)
        r.fifthWheel->getComponent<game::ConectarTrailer>()->conectarReboque();
    else
        hitchFloor(r);
    VehicleController& truck = *r.truck;
    truck.combustionEngine().start();
    for (int i = 0; i < 100; ++i) engine.step(kDt);
    truck.transmission().setGear(truck.transmission().neutralIndex() + 1);
    truck.input().setHandbrake(0);
    truck.input().setThrottle(kThrottle);
    for (int i = 0; i < kSpeedUpSteps; ++i) engine.step(kDt);
    Vec3 from = truck.transform().position();
    float entry = truck.forwardSpeed();
    for (auto _ : state) engine.step(kDt);
    float metres = distance(truck.transform().position(), from);
    state.counters["metres"] = metres;
    state.counters["entry_m_s"] = entry;
    state.counters["exit_m_s"] = truck.forwardSpeed();
    if (metres < kLeastSpeed * kDt * float(state.iterations()))
        state.SkipWithError(("the truck did not pull the B-double along the mesh: " + std::to_string(metres) + " m").c_str());
    benchmark::DoNotOptimize(r.trailer->transform().position());
}

void BM_GameTrailerStep(benchmark::State& state) { run(state, true); }
void BM_LayerTrailerStep(benchmark::State& state) { run(state, false); }

}  // namespace

// Five runs each, the fastest counting (bench/BenchRatio.h): one run is a few hundredths of a second of a shared
// machine.
BENCHMARK(BM_GameTrailerStep)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerTrailerStep)->Iterations(kSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_GameTrailerStep/iterations:600/repeats:5", "BM_LayerTrailerStep/iterations:600/repeats:5", "<= 1.1"}});
}
