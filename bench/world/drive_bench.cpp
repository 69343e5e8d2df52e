// The driving scene, headless: the game scene on map 1 after a first drive (the driving HUD shown with its
// controls), the current truck (the first built-in truck, rigged by the dealership) pulling the first built-in
// trailer of the trailer catalogue (set up with the vehicle layer's semi-trailer preset, linked through the
// layer's hitch) round the ring road on a fixed throttle with scripted steering, and 30 traffic cars on the
// lanes around it. One frame (Engine::step with a 0.02 s frame time, one fixed step) against the same scene's
// physics step alone (PhysicsWorld::fixedStep), timed in alternating blocks in the same run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePreset.h"
#include "engine/vehicle/VehicleSetup.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/GameLayers.h"
#include "game/presentation/HUDGame.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec3;

constexpr float kFrame = 0.02f;
constexpr float kRing = 380;  // metres: the ring road's radius around the district
// Frames timed whole, then physics steps timed alone, per block. The physics block is short: the traffic cars'
// scripts do not run in it, so a long one would let the truck run into cars standing still.
constexpr int kBlock = 50, kPhysicsBlock = 5, kBlocks = 40;
// Metres: a traffic car this near ahead in the truck's path makes the script brake (the cars stop behind the
// truck, not the truck behind them).
constexpr float kGap = 25;

double micros(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

bool carAhead(engine::VehicleController& truck) {
    auto& physics = truck.scene().system<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    const Vec3 fwd = truck.transform().forward();
    return physics.sphereCast(truck.transform().position() + fwd * 4 + Vec3{0, 1, 0}, 1.2f, fwd, hit, kGap,
                              1u << game::layers::kTrafficCars, engine::TriggerQuery::Ignore);
}

// Keeps the truck on the ring's counter-clockwise lane: steers towards a point ahead on the circle, at up to
// 12 m/s on a fixed throttle, braking for a car ahead.
void steer(engine::VehicleController& truck) {
    Vec3 p = truck.transform().position();
    float a = std::atan2(p.z, p.x) + 30.0f / kRing;
    Vec3 target{(kRing + 2) * std::cos(a), p.y, (kRing + 2) * std::sin(a)};
    Vec3 to = (target - p).normalized();
    Vec3 fwd = truck.transform().rotation() * Vec3::forward();
    float side = fwd.x * to.z - fwd.z * to.x;  // positive: target to the left
    truck.input().setSteering(std::clamp(-side * 2.5f, -1.0f, 1.0f));
    truck.input().setHandbrake(0);
    const bool blocked = carAhead(truck);
    truck.input().setBrake(blocked ? 0.6f : 0.0f);
    truck.input().setThrottle(!blocked && truck.speed() < 12 ? 0.6f : 0.0f);
}


// A copy of the catalogue's first trailer set up with the semi-trailer preset, its kingpin on the truck's hitch
// point, linked at the next fixed step. Null when the catalogue has none or the link fails.
engine::VehicleController* hitchTrailer(engine::Scene& scene, engine::VehicleController& truck) {
    auto* reboques = scene.findObjectOfType<game::LoadReboque>(true);
    if (!reboques || reboques->listReboques.empty() || !reboques->listReboques[0] || !truck.modules().hitch) return nullptr;
    const auto preset = engine::VehiclePreset::semiTrailer();
    const engine::Quat along = truck.transform().rotation();
    const Vec3 hitch = truck.modules().hitch->attachmentPoint->transform().position();
    engine::GameObject* t = scene.instantiate(*reboques->listReboques[0], {hitch - along * preset.module.pointOffset, along});
    t->setActive(true);
    if (engine::GameObject* volume = t->find("Collider")) volume->setActive(false);
    std::vector<engine::Ref<engine::GameObject>> wheels;
    for (const char* n : {"FL", "FR", "FL1", "FR1"})
        t->walk([&](engine::GameObject& g) {
            if (g.name() == n) wheels.push_back(&g);
            return g.name() != n;
        });
    t->walk([&](engine::GameObject& g) {
        if (g.name() == "Carroceria") g.addComponent<engine::BoxCollider>()->fitToMesh();
        return true;
    });
    auto* setup = t->addComponent<engine::VehicleSetup>();
    setup->preset = preset;
    setup->wheels = std::move(wheels);
    setup->addCamera = false;
    setup->addEnterExitPoints = false;
    setup->run();
    auto* trailer = t->getComponent<engine::VehicleController>();
    if (!trailer || !truck.modules().hitch->attach(truck, *trailer)) return nullptr;
    return trailer;
}

}  // namespace

int main() {
    // A data folder of this run's own (a truck's save left by an earlier run would set its handling), removed at
    // the end; the name is ours, not taken from outside.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("truckgame-bench-world-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::Engine engine;
    engine.setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(engine));
    game::installServices(engine, data.string(), std::filesystem::path(WORLD_BENCH_CONTENT_DIR));
    engine.loadScene(game::buildGameScene);
    engine::Scene& scene = engine.scene();
    auto* selecao = scene.findObjectOfType<game::SelecaoCarro>(true);
    // The first drive starts on the ring's outer lane at its east end, facing north (counter-clockwise).
    engine::GameObject* start = scene.createObject("InicioAnel");
    start->transform().setPositionAndRotation({kRing + 2, 0.5f, 20}, engine::Quat::identity());
    selecao->spawnVehicleScene = start;
    selecao->startSequence(selecao->InitializeTruckProfile());
    for (int i = 0; i < 530; ++i) engine.step(kFrame);  // the first drive's truck comes after 10 s
    auto* truck = selecao->vehiclePrefab ? selecao->vehiclePrefab->getComponent<engine::VehicleController>() : nullptr;
    auto* spawner = scene.findObjectOfType<engine::TrafficSpawner>(true);
    auto* hud = scene.findObjectOfType<game::HUDGame>(true);
    if (!truck || !spawner) {
        std::fprintf(stderr, "bench_world: the game scene has no %s\n", truck ? "traffic spawner" : "rigged truck");
        return 1;
    }
    engine::VehicleController* trailer = hitchTrailer(scene, *truck);
    if (!trailer) {
        std::fprintf(stderr, "bench_world: no built-in trailer could be hitched to the truck\n");
        return 1;
    }
    const bool hudShown = hud && hud->hudGeral && hud->hudGeral->activeInHierarchy() && hud->VehicleControls &&
                          hud->VehicleControls->activeInHierarchy();
    spawner->focus = truck->gameObject();
    spawner->setMaxCars(30);
    // The script drives, not the scene's devices (hidden with the menu, they would hold the handbrake on).
    truck->input().setAutoSetup(false);
    truck->combustionEngine().start();
    truck->transmission().setGear(truck->transmission().neutralIndex() + 1);
    float driven = 0;  // metres along the truck's path, warm-up and timed frames
    auto drive = [&] {
        const Vec3 before = truck->transform().position();
        steer(*truck);
        engine.step(kFrame);
        driven += engine::distance(before, truck->transform().position());
    };
    for (int i = 0; i < 1500; ++i) drive();  // 30 s: the spawner fills its cap, the truck gets going
    auto& physics = scene.system<engine::PhysicsWorld>();
    std::vector<double> frame, physicsAlone;
    for (int b = 0; b < kBlocks; ++b) {
        for (int i = 0; i < kBlock; ++i) {
            const Vec3 before = truck->transform().position();
            steer(*truck);
            auto t = Clock::now();
            engine.step(kFrame);
            frame.push_back(micros(t));
            driven += engine::distance(before, truck->transform().position());
        }
        for (int i = 0; i < kPhysicsBlock; ++i) {
            auto t = Clock::now();
            physics.fixedStep(kFrame);
            physicsAlone.push_back(micros(t));
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double f = median(frame), p = median(physicsAlone);
    std::printf("driving scene on map 1: %d traffic cars, truck at %.1f m/s with its trailer %s, %.0f m driven, %.0f m "
                "from the district, driving HUD %s\n",
                spawner->activeCars(), double(truck->speed()), trailer->modules().trailer->isAttached() ? "hitched" : "lost",
                double(driven), double(engine::distance(truck->transform().position(), {0, 0, 0})),
                hudShown ? "shown" : "hidden");
    std::printf("frame (Engine::step) %.0f us, physics step alone %.0f us, ratio %.2f (aim: at most 2000 us and 1.5)\n",
                f, p, f / p);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return 0;
}
