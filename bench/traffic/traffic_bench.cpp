// One frame's traffic update on a generated 5 x 5 grid of two-way roads: 100 (and 30) cars through our traffic
// layer (each car's controller: leader search, intelligent-driver model, junction rule, lane changes and pose;
// the spawner keeping its cap), against a plain loop doing the same following and gap arithmetic over arrays:
// per car, the nearest car ahead on its lane or the next, the model, the lane change by a seeded draw and the
// pose from the waypoints. BM_TrafficUpdate is the game's case, with obstacle casts every 0.1 s and four turning
// wheels a car; BM_TrafficFollowing leaves both out, doing what the plain loop does.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficGrid.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"

namespace {

using namespace engine;

// Measures a frame of traffic three ways on the same grid: the engine's update in full, the
// engine's update without casts and wheels, and a hand-written loop over arrays. traffic builds
// and warms up a scene once for each car count and variant and then keeps it. runTraffic advances
// that scene, while BM_PlainFollowing copies lanes and cars out of it and moves only the copy.
// State therefore carries over between runs: the plain loop starts from wherever
// BM_TrafficFollowing left the cars.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kCarLayer = 9, kVehicleLayer = 8;

struct Traffic {
    std::unique_ptr<Engine> engine;
    TrafficSpawner* spawner = nullptr;
    std::vector<TrafficLane*> lanes;
};

GameObject* carTemplate(Scene& s, const char* name, bool wheels) {
    GameObject* g = s.createObject(name);
    g->setActive(false);
    auto* box = g->addComponent<BoxCollider>();
    box->setSize({1.8f, 1.5f, 4.4f});
    box->setCenter({0, 0.75f, 0});
    auto* car = g->addComponent<TrafficCarController>();
    // Wheels 0 and 1 are the front pair and go to steeredWheels, 2 and 3 the rear pair; odd ones
    // sit at positive x. Wheel 3 is thus at (0.9, 0.35, -1.4).
    for (int i = 0; i < (wheels ? 4 : 0); ++i) {
        GameObject* wheel = s.createObject("Wheel", g);
        wheel->transform().setLocalPosition({i % 2 ? 0.9f : -0.9f, 0.35f, i < 2 ? 1.4f : -1.4f});
        (i < 2 ? car->steeredWheels : car->wheels).push_back(wheel);
    }
    return g;
}

// Built once per case and driven for 20 s so the cars are spread over the grid. `full`: casts and wheels.
Traffic& traffic(int cars, bool full) {
    // Two slots per car count: 100 cars use 201 with casts and wheels and 200 without. The 400
    // slots allow at most 199 cars.
    static std::vector<std::unique_ptr<Traffic>> made(400);
    auto& t = made[size_t(cars * 2 + (full ? 1 : 0))];
    if (t) return *t;
    t = std::make_unique<Traffic>();
    t->engine = std::make_unique<Engine>();
    t->engine->random().seed(5);
    t->engine->loadScene([&](Scene& s) {
        TrafficGridSettings settings;
        settings.columns = settings.rows = 5;
        settings.spacing = 80;
        settings.origin = {-160, 0, -160};
        TrafficGrid grid = buildTrafficGrid(s, settings);
        t->lanes = grid.roads;
        t->lanes.insert(t->lanes.end(), grid.connectors.begin(), grid.connectors.end());
        // Something on the casts' layer, off the roads.
        GameObject* shed = s.createObject("Shed");
        shed->setLayer(kVehicleLayer);
        shed->transform().setPosition({40, 0, 40});
        shed->addComponent<BoxCollider>()->setSize({10, 4, 10});
        GameObject* focus = s.createObject("Focus");
        t->spawner = s.createObject("Traffic")->addComponent<TrafficSpawner>();
        t->spawner->carTemplates = {carTemplate(s, "Car A", full), carTemplate(s, "Car B", full)};
        t->spawner->focus = focus;
        t->spawner->nearDistance = 0;
        t->spawner->farDistance = 1000;
        t->spawner->removalDistance = 2000;
        t->spawner->carLayer = kCarLayer;
        t->spawner->obstacleLayers = full ? 1u << kVehicleLayer : 0;
        t->spawner->setMaxCars(cars);
    });
    for (int i = 0; i < 60 * 20; ++i) t->engine->step(kDt);
    return *t;
}

// Calls the scene's update directly rather than Engine::step, so deltaTime is set by hand. The
// counter reports the cars really active, which may differ from the number asked for.
void runTraffic(benchmark::State& state, bool full) {
    Traffic& t = traffic(int(state.range(0)), full);
    Engine& e = *t.engine;
    e.time().deltaTime = kDt;
    for (auto _ : state) e.scene().runUpdate();
    state.counters["cars"] = double(t.spawner->activeCars());
}

void BM_TrafficUpdate(benchmark::State& state) { runTraffic(state, true); }
void BM_TrafficFollowing(benchmark::State& state) { runTraffic(state, false); }

// ---- the floor ----

struct PlainLane {
    std::vector<Vec3> points;
    // Distance from the first point to each point, so the first entry is 0 and the last the lane's
    // length. Segments of 3 and 4 give 0, 3, 7.
    std::vector<float> cumulative;
    std::vector<int> successors;
    std::vector<int> cars;
    float limit;
};

struct PlainCars {
    std::vector<int> lane;
    std::vector<float> front, speed, length;
    std::vector<Vec3> position, heading;
};

// Finds the point at distance d along the lane, which needs at least two points. With cumulative
// 0, 3, 7 and d = 5, upper_bound gives 2, so segment 1 is used at u = (5 - 3) / 4 = 0.5. Clamping
// d puts the rear of a car that has just entered, at a negative distance, on the lane's start.
Vec3 plainPoint(const PlainLane& l, float d) {
    d = std::clamp(d, 0.0f, l.cumulative.back());
    size_t i = size_t(std::upper_bound(l.cumulative.begin(), l.cumulative.end(), d) - l.cumulative.begin());
    i = std::clamp<size_t>(i, 1, l.points.size() - 1) - 1;
    float span = l.cumulative[i + 1] - l.cumulative[i];
    float u = span > 0 ? (d - l.cumulative[i]) / span : 0;
    return l.points[i] + (l.points[i + 1] - l.points[i]) * u;
}

void BM_PlainFollowing(benchmark::State& state) {
    Traffic& t = traffic(int(state.range(0)), false);
    std::vector<PlainLane> lanes;
    for (TrafficLane* l : t.lanes) {
        PlainLane p;
        p.points = l->path();
        float sum = 0;
        for (size_t i = 0; i < p.points.size(); ++i) {
            if (i) sum += distance(p.points[i - 1], p.points[i]);
            p.cumulative.push_back(sum);
        }
        // Successors become indices into t.lanes, which lanes mirrors entry for entry; each one
        // must therefore be in that list.
        for (auto& s : l->successors)
            p.successors.push_back(int(std::find(t.lanes.begin(), t.lanes.end(), s.get()) - t.lanes.begin()));
        p.limit = l->speedLimit;
        lanes.push_back(std::move(p));
    }
    PlainCars cars;
    for (TrafficCarController* c : t.spawner->cars()) {
        int lane = int(std::find(t.lanes.begin(), t.lanes.end(), c->lane()) - t.lanes.begin());
        lanes[size_t(lane)].cars.push_back(int(cars.lane.size()));
        cars.lane.push_back(lane);
        cars.front.push_back(c->distance());
        cars.speed.push_back(c->speed());
        cars.length.push_back(c->length());
        cars.position.push_back({});
        cars.heading.push_back({});
    }
    const float amax = 2, b = 3, headway = 1.2f, s0 = 2;
    uint64_t draw = 5;
    for (auto _ : state) {
        for (size_t i = 0; i < cars.lane.size(); ++i) {
            PlainLane& l = lanes[size_t(cars.lane[i])];
            // A gap of 1e6 stands for no leader, and taking the car's own speed as the leader's
            // makes the closing term zero.
            float gap = 1e6f, leaderSpeed = cars.speed[i];
            for (int j : l.cars)
                if (size_t(j) != i && cars.front[size_t(j)] > cars.front[i]) {
                    // The gap runs from this car's front to the other's rear: fronts at 30 and 50
                    // with a length of 4.4 leave 15.6. The lists are not sorted by position, so
                    // the whole lane is searched.
                    float g = cars.front[size_t(j)] - cars.length[size_t(j)] - cars.front[i];
                    if (g < gap) gap = g, leaderSpeed = cars.speed[size_t(j)];
                }
            float toEnd = l.cumulative.back() - cars.front[i];
            int next = l.successors.empty() ? -1 : l.successors[0];
            // Looks ahead only when the own lane has no leader, and only into the first successor,
            // whose distances start at this lane's end.
            if (gap >= 1e6f && next >= 0)
                for (int j : lanes[size_t(next)].cars) {
                    float g = toEnd + cars.front[size_t(j)] - cars.length[size_t(j)];
                    if (g < gap) gap = g, leaderSpeed = cars.speed[size_t(j)];
                }
            float v = cars.speed[i];
            // Desired gap: at v = 10 behind a leader at 8 it is 2 + 12 + 20 / 4.9, about 18.1. A
            // much faster leader makes the sum negative, so max keeps at least s0.
            float wanted = s0 + std::max(0.0f, v * headway + v * (v - leaderSpeed) / (2 * std::sqrt(amax * b)));
            float ratio = v / l.limit, s = std::max(gap, 0.01f);
            // At half the limit on a free road this gives about 2 * (1 - 0.0625) = 1.875. Braking
            // is capped at 9, and the 0.01 floor on s avoids dividing by zero.
            float a = std::max(-9.0f, amax * (1 - ratio * ratio * ratio * ratio - (wanted / s) * (wanted / s)));
            v = std::max(0.0f, v + a * kDt);
            // The step ends at least 0.1 short of the leader, or is zero if the gap is already
            // smaller. Speed is then taken from the distance really driven, so a blocked car reads
            // as slow.
            float driven = std::min(v * kDt, std::max(0.0f, gap - 0.1f));
            cars.speed[i] = driven / kDt;
            cars.front[i] += driven;
            if (cars.front[i] > l.cumulative.back() && !l.successors.empty()) {
                // The product wraps modulo 2^64 by design. The draw uses the top 31 bits, as the
                // low bits of such a generator repeat quickly.
                draw = draw * 6364136223846793005ull + 1442695040888963407ull;
                int to = l.successors[size_t(draw >> 33) % l.successors.size()];
                std::erase(l.cars, int(i));
                // Carries the overshoot into the next lane: 80.3 on a lane of 80 becomes 0.3.
                cars.front[i] -= l.cumulative.back();
                cars.lane[i] = to;
                lanes[size_t(to)].cars.push_back(int(i));
            }
            // Looked up again because the car may have changed lane since l was taken.
            const PlainLane& now = lanes[size_t(cars.lane[i])];
            Vec3 f = plainPoint(now, cars.front[i]), r = plainPoint(now, cars.front[i] - cars.length[i]);
            cars.position[i] = (f + r) * 0.5f;
            cars.heading[i] = (f - r).normalized();
        }
        benchmark::DoNotOptimize(cars.position.data());
    }
}

}  // namespace

BENCHMARK(BM_TrafficUpdate)->Arg(100)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrafficFollowing)->Arg(100)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFollowing)->Arg(100)->Arg(30)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_TrafficUpdate/100", "BM_PlainFollowing/100", "at most 2.0"},
                                 {"BM_TrafficFollowing/100", "BM_PlainFollowing/100", "at most 2.0"},
                                 {"BM_TrafficUpdate/30", "BM_PlainFollowing/30", "at most 2.0"}});
}
