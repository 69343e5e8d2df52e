// One frame of 10,000 active components with an update each, against a plain loop making the same virtual
// calls over a vector; copying a 200-object template; and a frame that destroys every object of a busy scene
// against an ordinary frame of that scene.
#include <memory>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/PlainItems.h"
#include "bench/SpinnerComponents.h"
#include "engine/core/Engine.h"

namespace {
int gSink = 0;

constexpr int kComponents = 10000;

void PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bench::PlainBase>> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(bench::makePlainSpinner());
    for (auto _ : state) {
        for (auto& p : items) p->update();
        benchmark::ClobberMemory();
    }
}

void EngineFrame(benchmark::State& state) {
    engine::Engine e;
    e.loadScene([](engine::Scene& s) {
        for (int i = 0; i < kComponents; ++i) {
            auto* go = s.createObject("o");
            bench::addSpinner(*go);
            bench::addIdle(*go);  // idle components must cost nothing per frame
        }
    });
    e.time().fixedDeltaTime = 1000;  // measure the update path, not fixed steps
    for (auto _ : state) {
        e.step(1.0f / 64.0f);
        benchmark::ClobberMemory();
    }
}

void CopyTemplate200(benchmark::State& state) {
    engine::Engine e;
    engine::GameObject* tmpl = nullptr;
    e.loadScene([&](engine::Scene& s) {
        tmpl = s.createObject("Truck");
        std::vector<engine::GameObject*> all{tmpl};
        for (int i = 1; i < 200; ++i) {
            auto* g = s.createObject("part", all[size_t(i / 4)]);
            bench::addIdle(*g);
            all.push_back(g);
        }
        tmpl->setActive(false);
    });
    for (auto _ : state) {
        auto* copy = e.scene().instantiate(*tmpl);
        gSink += int(copy->childCount());
        e.scene().destroyImmediate(copy);
    }
}

// A scene of 10,000 objects, each waiting on a sequence and a delayed call; the frame measured either destroys
// every object (the cost must grow with the count, not its square) or is an ordinary one.
void BusySceneFrame(benchmark::State& state, bool destroyAll) {
    engine::Engine e;
    for (auto _ : state) {
        state.PauseTiming();
        e.loadScene([](engine::Scene& s) {
            for (int i = 0; i < kComponents; ++i) bench::addWaiter(*s.createObject("o"));
        });
        e.step(1.0f / 64.0f);
        state.ResumeTiming();
        if (destroyAll)
            for (size_t i = 0; i < e.scene().rootCount(); ++i) e.scene().destroy(e.scene().root(i));
        e.step(1.0f / 64.0f);
    }
}
void BusyFrame(benchmark::State& state) { BusySceneFrame(state, false); }
void DestroyEverything(benchmark::State& state) { BusySceneFrame(state, true); }

BENCHMARK(PlainLoop);
BENCHMARK(EngineFrame);
BENCHMARK(CopyTemplate200);
BENCHMARK(BusyFrame);
BENCHMARK(DestroyEverything);
}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"EngineFrame", "PlainLoop", "at most 1.5"}, {"DestroyEverything", "BusyFrame", "at most 20"}});
}
