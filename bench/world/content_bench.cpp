// Loading the built-in world content at scene build (both maps and the traffic cars: parse on worker threads,
// build into the scene, static colliders made) against assimp's importer reading the same FBX files one after
// another on the calling thread, in the same run. Each iteration times both sides, alternating which goes
// first, since this shared machine's speed drifts; the ratio printed is the median of the iterations' ratios.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelParser.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/presentation/WorldContent.h"
#include "game/presentation/scene_world.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const std::filesystem::path kContent = WORLD_BENCH_CONTENT_DIR;
int missedGround = 0;  // runs whose colliders were not there after the first frame

// Ours: the load the game does at start, then the scene part building both maps and the cars, and the scene's
// first frame, in which the physics world makes every static collider.
double ours() {
    auto start = Clock::now();
    engine::Engine engine;
    auto library = std::make_unique<engine::ContentLibrary>(kContent);
    library->load(game::WorldContent::modelNames(), {});
    auto worlds = std::make_unique<game::WorldContent>();
    worlds->load(kContent);
    engine.setService<engine::ContentLibrary>(std::move(library));
    engine.setService<game::WorldContent>(std::move(worlds));
    engine.loadScene([](engine::Scene& scene) {
        game::buildMap(scene, game::WorldContent::kMap1, true);
        game::buildMap(scene, game::WorldContent::kMap2, true);
        game::buildTrafficCars(scene, 1);
    });
    // The scene's first frame: its components wake and the static colliders join the physics world (the
    // query before it would find none).
    engine.step(0.02f);
    engine::RaycastHit hit;
    if (!engine.scene().system<engine::PhysicsWorld>().raycast({0, 50, 0}, {0, -1, 0}, hit)) ++missedGround;
    return seconds(start);
}

// The floor: assimp alone, with our import flags, each file after the other.
double assimpAlone() {
    auto start = Clock::now();
    for (const std::string& name : game::WorldContent::modelNames()) {
        Assimp::Importer importer;
        importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
        const aiScene* s =
            importer.ReadFile((kContent / engine::ContentLibrary::modelFile(name)).string(), engine::modelImportFlags());
        benchmark::DoNotOptimize(s);
    }
    return seconds(start);
}

double lastOurs = 0, lastFloor = 0, lastRatio = 0;

void BM_WorldContentLoad(benchmark::State& state) {
    std::vector<double> ratios;
    double sumOurs = 0, sumFloor = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double o, f;
        if (oursFirst) {
            o = ours();
            f = assimpAlone();
        } else {
            f = assimpAlone();
            o = ours();
        }
        oursFirst = !oursFirst;
        sumOurs += o;
        sumFloor += f;
        ratios.push_back(o / f);
        state.SetIterationTime(o);
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = double(state.iterations());
    lastOurs = sumOurs / n * 1e3;
    lastFloor = sumFloor / n * 1e3;
    lastRatio = ratios[ratios.size() / 2];
    state.counters["ours_ms"] = lastOurs;
    state.counters["assimp_ms"] = lastFloor;
    state.counters["ratio"] = lastRatio;
}
BENCHMARK(BM_WorldContentLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nbuilt-in world content at scene build: ours %.1f ms, assimp alone %.1f ms, ratio %.2f (aim: at most "
                "1.0)\n",
                lastOurs, lastFloor, lastRatio);
    if (missedGround > 0) std::printf("(%d runs found no ground under the district after the first frame)\n", missedGround);
    return missedGround > 0 ? 1 : 0;
}
