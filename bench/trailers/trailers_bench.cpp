// One fixed step of a tractor pulling a hitched B-double (first trailer, dolly, second trailer) over a flat
// 80,000-triangle map mesh: with the game's components (ConfigureTrailer rigging, the fifth wheel's
// ConectarTrailer hitch, the rigged lamps), against the same vehicles, bodies and joints built straight on the
// vehicle layer and physics without them (the floor), in the same run. Prints both, the ratio and the step.
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/BoxMesh.h"
#include "bench/GroundGrid.h"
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
constexpr float kKingpinHeight = 1.2f;
constexpr float kFifthWheelZ = -1.6f;
const Vec3 kStart{0, 0.02f, -420};

using bench::boxMesh;

GameObject* part(Scene& s, GameObject* parent, const std::string& name, Vec3 at, Vec3 size = {}) {
    GameObject* g = s.createObject(name, parent);
    g->transform().setLocalPosition(at);
    if (size.x > 0) g->addComponent<MeshFilter>(boxMesh(size));
    return g;
}

// One trailer body by the trailer model rules, its origin at its kingpin height.
void trailerBody(Scene& s, GameObject* body, float length, std::vector<float> axles, bool legs) {
    const float ground = -kKingpinHeight, rear = 1.0f - length;
    part(s, body, "Carroceria", {0, 1.45f, (1.0f + rear) * 0.5f}, {2.5f, 2.8f, length});
    for (size_t i = 0; i < axles.size(); ++i) {
        std::string n = i == 0 ? "" : std::to_string(i);
        part(s, body, "FL" + n, {-1.1f, ground + 0.5f, axles[i]}, {0.45f, 1, 1});
        part(s, body, "FR" + n, {1.1f, ground + 0.5f, axles[i]}, {0.45f, 1, 1});
    }
    if (legs) {
        std::string n = std::to_string(axles.size());
        part(s, body, "FL" + n, {-0.9f, ground + 0.15f, -1.5f}, {0.25f, 0.3f, 0.3f});
        part(s, body, "FR" + n, {0.9f, ground + 0.15f, -1.5f}, {0.25f, 0.3f, 0.3f});
    }
    for (const char* lamp : {"SetaEsquerda", "SetaDireita", "LuzFreioTraseira", "LuzRe"})
        part(s, body, lamp, {0, 0.2f, rear - 0.05f}, {0.2f, 0.1f, 0.05f});
    part(s, body, "Collider", {0, 1.45f, (-2.2f + rear) * 0.5f}, {2.5f, 2.8f, -2.2f - rear});
}

GameObject* bDouble(Scene& s, Vec3 at) {
    GameObject* root = s.createObject("BitremPadrao");
    root->transform().setPosition(at);
    GameObject* first = part(s, root, "Reboque1", {});
    part(s, first, "AttachmentPoint", {}, {0.2f, 0.3f, 0.2f});
    trailerBody(s, first, 8, {-5.3f, -6.5f}, true);
    part(s, first, "AttachmentPointTras", {0, -0.6f, -7.6f});
    GameObject* dolly = part(s, root, "Dolly", {0, 0, -9.4f});
    part(s, dolly, "Chassi", {0, -0.7f, -1.2f}, {2, 0.3f, 4.8f});
    for (auto [n, x, z] : {std::tuple{"FL", -1.1f, -2.0f}, {"FR", 1.1f, -2.0f}, {"FL1", -1.1f, -3.2f}, {"FR1", 1.1f, -3.2f}})
        part(s, dolly, n, {x, -0.7f, z}, {0.45f, 1, 1});
    part(s, dolly, "FL2", {-0.3f, -1.05f, 1.7f}, {0.25f, 0.3f, 0.3f});
    part(s, dolly, "FR2", {0.3f, -1.05f, 1.7f}, {0.25f, 0.3f, 0.3f});
    part(s, dolly, "Collider", {0, -0.7f, -1.2f}, {2, 0.3f, 4.8f});
    part(s, dolly, "AttachmentPointDolly1", {0, -0.6f, 1.8f});
    part(s, dolly, "AttachmentPointDolly2", {});
    GameObject* second = part(s, root, "Reboque2", {0, 0, -9.4f});
    trailerBody(s, second, 8, {-5.3f, -6.5f}, true);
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

void buildFloor(Scene& s, Rig& r) {
    ground(s);
    Rig t = tractor(s);
    r = t;
    r.trailer = bDouble(s, kStart + Vec3{0, kKingpinHeight, 0});
    GameObject* first = r.trailer->find("Reboque1");
    GameObject* dolly = r.trailer->find("Dolly");
    GameObject* second = r.trailer->find("Reboque2");
    for (GameObject* b : {first, dolly, second}) setUpBody(*b);
    join(*dolly, dolly->find("AttachmentPointDolly1")->transform().position(), first->getComponent<Rigidbody>());
    join(*second, dolly->find("AttachmentPointDolly2")->transform().position(), dolly->getComponent<Rigidbody>());
}

void buildGame(Scene& s, Rig& r) {
    ground(s);
    r = tractor(s);
    auto* hitch = r.fifthWheel->addComponent<game::ConectarTrailer>();
    hitch->caminhao = r.truck;
    hitch->attachmentPoinTruck = r.fifthWheel;
    r.trailer = bDouble(s, kStart + Vec3{0, kKingpinHeight, 0});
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
    Rig r;
    engine.loadScene([&](Scene& s) { withGame ? buildGame(s, r) : buildFloor(s, r); });
    for (int i = 0; i < 30; ++i) engine.step(kDt);  // past the rigging delay: the kingpin is in range
    if (withGame)
        r.fifthWheel->getComponent<game::ConectarTrailer>()->conectarReboque();
    else
        hitchFloor(r);
    r.truck->combustionEngine().start();
    for (int i = 0; i < 100; ++i) engine.step(kDt);
    r.truck->transmission().setGear(r.truck->transmission().neutralIndex() + 1);
    r.truck->input().setHandbrake(0);
    r.truck->input().setThrottle(0.5f);
    for (auto _ : state) engine.step(kDt);
    state.counters["metres"] = distance(r.truck->transform().position(), kStart);
    benchmark::DoNotOptimize(r.trailer->transform().position());
}

void BM_GameTrailerStep(benchmark::State& state) { run(state, true); }
void BM_LayerTrailerStep(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_GameTrailerStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerTrailerStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_GameTrailerStep/iterations:600", "BM_LayerTrailerStep/iterations:600", "<= 1.1"}});
}
