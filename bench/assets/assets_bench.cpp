// Our model loader on 16 generated FBX files (parsed on all cores, built into the scene) against assimp's
// importer reading the same files one after another; and one file through each.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/assets/AssimpModelLoader.h"
#include "engine/assets/ModelParser.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace {

constexpr unsigned kFlags = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_GenSmoothNormals |
                            aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure;

const std::vector<std::string>& files() {
    static std::vector<std::string> list = [] {
        auto dir = std::filesystem::temp_directory_path() / "truckgame-bench-assets";
        std::filesystem::create_directories(dir);
        std::vector<std::string> out;
        for (int i = 0; i < 16; ++i) {
            auto p = dir / ("model" + std::to_string(i) + ".fbx");
            fbxgen::writeModel(i % 4 == 3 ? fbxgen::mapModel() : fbxgen::truckModel(), p);
            out.push_back(p.string());
        }
        return out;
    }();
    return list;
}

void importSequential(benchmark::State& state, size_t count) {
    for (auto _ : state)
        for (size_t i = 0; i < count; ++i) {
            Assimp::Importer importer;
            importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
            benchmark::DoNotOptimize(importer.ReadFile(files()[i], kFlags));
        }
}

void loadWithOurLoader(benchmark::State& state, size_t count) {
    engine::Engine e;
    e.loadScene({});
    engine::AssimpModelLoader loader(e);
    for (auto _ : state) {
        size_t done = 0;
        engine::ModelLoadCallbacks cb;
        cb.loaded = [&](engine::GameObject& root, const std::string&) {
            ++done;
            e.scene().destroyImmediate(&root);
        };
        cb.error = [&](const std::string&) { ++done; };
        for (size_t i = 0; i < count; ++i) loader.load(files()[i], cb);
        while (done < count) e.step(1.0f / 64.0f);
    }
}

void ParseSingle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::parseModelFile(files()[0]));
}

void AssimpSequential16(benchmark::State& s) { importSequential(s, 16); }
void OurLoader16(benchmark::State& s) { loadWithOurLoader(s, 16); }
void AssimpSingle(benchmark::State& s) { importSequential(s, 1); }
void OurLoaderSingle(benchmark::State& s) { loadWithOurLoader(s, 1); }

}  // namespace

BENCHMARK(AssimpSequential16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OurLoader16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AssimpSingle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OurLoaderSingle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParseSingle)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"OurLoader16/real_time", "AssimpSequential16/real_time", "<= 0.35 on 8 cores"},
                                 {"OurLoaderSingle/real_time", "AssimpSingle/real_time", "<= 1.1"},
                                 {"ParseSingle/real_time", "AssimpSingle/real_time", "parse and convert only"}});
}
