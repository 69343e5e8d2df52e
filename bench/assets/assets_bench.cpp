// Our model loader on 16 generated FBX files (parsed on worker threads, built into the scene) against assimp's
// importer reading the same files one after another on the calling thread; and one file through each.
//
// The machine these run on is shared and its speed drifts by several times within seconds, so each benchmark
// times its side and the floor alternately inside every iteration (swapping which goes first) and prints both
// means and the median ratio; two benchmarks run seconds apart would compare two different machines. The
// plain hand-off benchmarks show what this machine allows any threaded loader: compare our ratios with theirs.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/assets/ModelParser.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace {

namespace fs = std::filesystem;

// The aim is stated for 8 cores; a bigger machine must not make our side look better than that.
constexpr int kAimCores = 8;

int aimThreads() { return std::min(kAimCores, int(std::max(1u, std::thread::hardware_concurrency()))); }

fs::path fileFolder() {
    static fs::path dir = fs::temp_directory_path() / ("truckgame-bench-assets-" + std::to_string(getpid()));
    return dir;
}

const std::vector<std::string>& files() {
    static std::vector<std::string> list = [] {
        fs::create_directories(fileFolder());
        std::vector<std::string> out;
        for (int i = 0; i < 16; ++i) {
            auto p = fileFolder() / ("model" + std::to_string(i) + ".fbx");
            fbxgen::writeModel(i % 4 == 3 ? fbxgen::mapModel() : fbxgen::truckModel(), p);
            out.push_back(p.string());
        }
        return out;
    }();
    return list;
}

// The floor: assimp alone, with the same post-processing and the same settings as our parser.
void importWithAssimp(size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
        Assimp::Importer importer;
        importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
        const aiScene* scene = importer.ReadFile(files()[i], engine::modelImportFlags());
        if (!scene) std::abort();
        benchmark::DoNotOptimize(scene);
    }
}

// What a game frame loop sees: load() for each file, frames stepped until every root is in the scene.
void loadWithOurLoader(engine::Engine& e, engine::AssimpModelLoader& loader, size_t count) {
    size_t done = 0;
    engine::ModelLoadCallbacks cb;
    cb.loaded = [&](engine::GameObject& root, const std::string&) {
        ++done;
        e.scene().destroyImmediate(&root);
    };
    cb.error = [&](const std::string&) { std::abort(); };
    for (size_t i = 0; i < count; ++i) loader.load(files()[i], cb);
    while (done < count) e.step(1.0f / 64.0f);
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& fn) {
    auto start = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `ours` and `floor` once each per iteration; the iteration time reported is ours. The ratio printed is
// the median of the iterations' own ratios, so a burst of load from elsewhere that hits a few iterations
// does not decide it.
void paired(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& floor) {
    double oursTotal = 0, floorTotal = 0;
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double o, f;
        if (oursFirst) {
            o = secondsOf(ours);
            f = secondsOf(floor);
        } else {
            f = secondsOf(floor);
            o = secondsOf(ours);
        }
        oursFirst = !oursFirst;
        oursTotal += o;
        floorTotal += f;
        ratios.push_back(o / f);
        state.SetIterationTime(o);
    }
    double n = double(state.iterations());
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours_ms"] = oursTotal / n * 1e3;
    state.counters["floor_ms"] = floorTotal / n * 1e3;
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

void Loader16(benchmark::State& state) {
    engine::Engine e;
    e.loadScene({});
    engine::AssimpModelLoader loader(e, aimThreads());
    state.counters["threads"] = loader.threadCount();
    paired(state, [&] { loadWithOurLoader(e, loader, 16); }, [] { importWithAssimp(0, 16); });
}

void LoaderSingle(benchmark::State& state) {
    engine::Engine e;
    e.loadScene({});
    engine::AssimpModelLoader loader(e);
    paired(state, [&] { loadWithOurLoader(e, loader, 1); }, [] { importWithAssimp(0, 1); });
}

// What handing files to other threads costs here, with none of our code: assimp on plain worker threads woken
// through a condition variable while the calling thread steps empty frames, as around our loader. Our loader
// pays this on top of assimp alone; the gap between the two ratios is our own share.
class PlainWorker {
public:
    PlainWorker() : thread_([this] { loop(); }) {}
    ~PlainWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void start(std::vector<size_t> files) {
        done_ = false;
        {
            std::lock_guard lock(mutex_);
            files_ = std::move(files);
            job_ = true;
        }
        wake_.notify_one();
    }
    bool done() const { return done_.load(std::memory_order_acquire); }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || job_; });
            if (stop_) return;
            job_ = false;
            std::vector<size_t> mine = std::move(files_);
            lock.unlock();
            for (size_t i : mine) importWithAssimp(i, i + 1);
            done_.store(true, std::memory_order_release);
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<size_t> files_;
    bool job_ = false, stop_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Files 0..count-1 dealt out to `workers` in turn; frames are stepped, as our loader's caller does, until every
// one is imported.
void importOnPlainWorkers(engine::Engine& e, std::vector<std::unique_ptr<PlainWorker>>& workers, size_t count) {
    std::vector<std::vector<size_t>> share(workers.size());
    for (size_t i = 0; i < count; ++i) share[i % workers.size()].push_back(i);
    for (size_t w = 0; w < workers.size(); ++w) workers[w]->start(share[w]);
    for (auto& w : workers)
        while (!w->done()) e.step(1.0f / 64.0f);
}

void plainHandOff(benchmark::State& state, int threads, size_t count) {
    engine::Engine e;
    e.loadScene({});
    std::vector<std::unique_ptr<PlainWorker>> workers;
    for (int i = 0; i < threads; ++i) workers.push_back(std::make_unique<PlainWorker>());
    paired(state, [&] { importOnPlainWorkers(e, workers, count); }, [count] { importWithAssimp(0, count); });
}

void PlainHandOff16(benchmark::State& state) { plainHandOff(state, aimThreads(), 16); }
void PlainHandOffSingle(benchmark::State& state) { plainHandOff(state, 1, 1); }

// Parsing and conversion alone, on the calling thread: what our loader adds to assimp before any hand-off.
void ParseSingle(benchmark::State& state) {
    paired(state, [] { benchmark::DoNotOptimize(engine::parseModelFile(files()[0])); },
           [] { importWithAssimp(0, 1); });
}

BENCHMARK(Loader16)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(LoaderSingle)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PlainHandOff16)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PlainHandOffSingle)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ParseSingle)->Unit(benchmark::kMillisecond)->UseManualTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, benchmark::Counter> ratios;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.counters.count("ratio"))
                ratios[r.benchmark_name()] = r.counters.at("ratio");
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    files();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<std::string, std::string> aims = {
        {"Loader16/manual_time", "<= 0.35 on 8 cores"},
        {"LoaderSingle/manual_time", "<= 1.1"},
        {"PlainHandOff16/manual_time", "none: assimp on 8 bare worker threads, what this machine allows"},
        {"PlainHandOffSingle/manual_time", "none: assimp on a bare worker thread, the hand-off alone"},
        {"ParseSingle/manual_time", "none: parse and convert on the calling thread"},
    };
    std::printf("\n");
    for (auto& [name, ratio] : reporter.ratios) {
        auto aim = aims.find(name);
        std::printf("ratio %-32s / assimp alone = %.3f  (aim: %s)\n", name.c_str(), double(ratio),
                    aim == aims.end() ? "-" : aim->second.c_str());
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(fileFolder(), ec);
    return 0;
}
