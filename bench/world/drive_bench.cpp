// The driving scene, headless: the game scene on map 1 with the current truck (the first built-in truck, rigged by
// the dealership) driven round the ring road on a fixed throttle with scripted steering, and 30 traffic cars on
// the lanes around it. One frame (Engine::step with a 0.02 s frame time, one fixed step) against the same
// scene's physics step alone (PhysicsWorld::fixedStep), timed in alternating blocks in the same run.
//
// Not in it yet, for want of the pieces: the trailer hitched behind (the trailer set-up lands with the trailers)
// and the driving HUD (with the interface record's driving controls).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/vehicle/VehicleController.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec3;

constexpr float kFrame = 0.02f;
constexpr float kRing = 380;  // metres: the ring road's radius around the district
constexpr int kBlock = 50, kBlocks = 20;

double micros(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

// Keeps the truck on the ring's counter-clockwise lane: steers towards a point ahead on the circle.
void steer(engine::VehicleController& truck) {
    Vec3 p = truck.transform().position();
    float a = std::atan2(p.z, p.x) + 30.0f / kRing;
    Vec3 target{(kRing + 2) * std::cos(a), p.y, (kRing + 2) * std::sin(a)};
    Vec3 to = (target - p).normalized();
    Vec3 fwd = truck.transform().rotation() * Vec3::forward();
    float side = fwd.x * to.z - fwd.z * to.x;  // positive: target to the left
    truck.input().setSteering(std::clamp(-side * 2.5f, -1.0f, 1.0f));
    truck.input().setHandbrake(0);
    truck.input().setBrake(0);
    truck.input().setThrottle(truck.speed() < 12 ? 0.6f : 0.0f);
}

}  // namespace

int main() {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "truckgame-bench-world";
    engine::Engine engine;
    engine.setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(engine));
    game::installServices(engine, data.string(), std::filesystem::path(WORLD_BENCH_CONTENT_DIR));
    engine.loadScene(game::buildGameScene);
    engine::Scene& scene = engine.scene();
    auto* selecao = scene.findObjectOfType<game::SelecaoCarro>(true);
    // The truck stands on the ring's outer lane at its east end, facing north (counter-clockwise).
    engine::GameObject* start = scene.createObject("InicioAnel");
    start->transform().setPositionAndRotation({kRing + 2, 0.5f, 20}, engine::Quat::identity());
    selecao->instanceVehicle(0, start);
    engine.step(kFrame);
    auto* truck = selecao->vehiclePrefab ? selecao->vehiclePrefab->getComponent<engine::VehicleController>() : nullptr;
    auto* spawner = scene.findObjectOfType<engine::TrafficSpawner>(true);
    if (!truck || !spawner) {
        std::fprintf(stderr, "bench_world: the game scene has no %s\n", truck ? "traffic spawner" : "rigged truck");
        return 1;
    }
    spawner->focus = truck->gameObject();
    spawner->setMaxCars(30);
    // The script drives, not the scene's devices (hidden with the menu, they would hold the handbrake on).
    truck->input().setAutoSetup(false);
    truck->combustionEngine().start();
    truck->transmission().setGear(truck->transmission().neutralIndex() + 1);
    for (int i = 0; i < 1500; ++i) {  // 30 s: the spawner fills its cap, the truck gets going
        steer(*truck);
        engine.step(kFrame);
    }
    auto& physics = scene.system<engine::PhysicsWorld>();
    std::vector<double> frame, physicsAlone;
    for (int b = 0; b < kBlocks; ++b) {
        for (int i = 0; i < kBlock; ++i) {
            steer(*truck);
            auto t = Clock::now();
            engine.step(kFrame);
            frame.push_back(micros(t));
        }
        for (int i = 0; i < kBlock; ++i) {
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
    std::printf("driving scene on map 1: %d traffic cars, truck at %.1f m/s, %.0f m from the district\n",
                spawner->activeCars(), double(truck->speed()),
                double(engine::distance(truck->transform().position(), {0, 0, 0})));
    std::printf("frame (Engine::step) %.0f us, physics step alone %.0f us, ratio %.2f (aim: at most 2000 us and 1.5)\n",
                f, p, f / p);
    return 0;
}
