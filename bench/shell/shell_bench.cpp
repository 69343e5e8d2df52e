// A frame of a busy scene (10,000 updating and 10,000 idle components, a balance service with two money labels)
// in which a station lowers the balance once, as refuelling does every frame, against the same frame without
// the change. The balance file is written on the file writer's thread; the frame must not feel it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchRatio.h"
#include "bench/SpinnerComponents.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/LatestFileWriter.h"
#include "engine/ui/Text.h"
#include "game/shell/Dinheiro.h"

namespace {

constexpr int kComponents = 10000;

class Station : public engine::Component {
public:
    game::Dinheiro* dinheiro = nullptr;
    bool refuelling = false;
    void update() override {
        if (refuelling) dinheiro->diminuirDinheiro(0.01f);
    }
};

class DataDir {
public:
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "balance-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~DataDir() {
        if (!path.empty()) (void)engine::Files::deleteRecursive(path);  // a leftover in /tmp is harmless
    }
    std::filesystem::path path;
};

void Frame(benchmark::State& state, bool refuelling) {
    DataDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Engine e;
    e.setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(dir.path));
    e.loadScene([&](engine::Scene& s) {
        for (int i = 0; i < kComponents; ++i) {
            auto* go = s.createObject("o");
            bench::addSpinner(*go);
            bench::addIdle(*go);
        }
        auto* dinheiro = s.createObject("Shell")->addComponent<game::Dinheiro>();
        dinheiro->chave = "bench-key-of-24-letters!";
        for (const char* name : {"Money1", "Money2"})
            dinheiro->dinheiroTXT.emplace_back(s.createObject(name)->addComponent<engine::Text>());
        auto* station = s.createObject("Station")->addComponent<Station>();
        station->dinheiro = dinheiro;
        station->refuelling = refuelling;
    });
    e.time().fixedDeltaTime = 1000;  // measure the update path, not fixed steps
    e.step(1.0f / 64.0f);
    engine::LatestFileWriter::of(e).flush();
    for (auto _ : state) {
        e.step(1.0f / 64.0f);
        benchmark::ClobberMemory();
    }
    engine::LatestFileWriter::of(e).flush();  // after the timed loop
}
void FrameWithoutChange(benchmark::State& state) { Frame(state, false); }
void FrameWithBalanceChange(benchmark::State& state) { Frame(state, true); }

// The main thread's part of one change alone: the refresh of two labels and two hand-overs to the writer.
void BalanceChangeAlone(benchmark::State& state) {
    DataDir dir;
    engine::Engine e;
    e.setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(dir.path));
    game::Dinheiro* dinheiro = nullptr;
    e.loadScene([&](engine::Scene& s) {
        dinheiro = s.createObject("Shell")->addComponent<game::Dinheiro>();
        dinheiro->chave = "bench-key-of-24-letters!";
        for (const char* name : {"Money1", "Money2"})
            dinheiro->dinheiroTXT.emplace_back(s.createObject(name)->addComponent<engine::Text>());
    });
    for (auto _ : state) dinheiro->diminuirDinheiro(0.01f);
    engine::LatestFileWriter::of(e).flush();
}

BENCHMARK(BalanceChangeAlone);
BENCHMARK(FrameWithoutChange);
BENCHMARK(FrameWithBalanceChange);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"FrameWithBalanceChange", "FrameWithoutChange", "at most 1.05"}});
}
