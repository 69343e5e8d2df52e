// Parsing a JSON object of N members (a settings file of N keys) with our ordered Json against nlohmann::json,
// whose members live in a std::map, on the same text. Ours keeps member order and must stay linear in N: the
// ratio should not grow with N. Also the write of the same object.
#include <string>

#include "bench/BenchRatio.h"
#include "engine/platform/Json.h"

namespace {

std::string objectText(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        if (i) text += ",";
        // Keys in an order unlike their sorted one, as a settings file written over time has them.
        text += "\"key" + std::to_string((i * 7919) % members) + "_" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

void OurJsonParse(benchmark::State& state) {
    const std::string text = objectText(int(state.range(0)));
    for (auto _ : state) {
        auto parsed = engine::json::parse(text);
        benchmark::DoNotOptimize(parsed.value->size());
    }
}

void NlohmannMapParse(benchmark::State& state) {
    const std::string text = objectText(int(state.range(0)));
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.size());
    }
}

void OurJsonWrite(benchmark::State& state) {
    const engine::Json value = *engine::json::parse(objectText(int(state.range(0)))).value;
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::write(value, true).size());
}

void NlohmannMapWrite(benchmark::State& state) {
    const nlohmann::json value = nlohmann::json::parse(objectText(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(value.dump(4).size());
}

}  // namespace

BENCHMARK(OurJsonParse)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannMapParse)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(OurJsonWrite)->Arg(1000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannMapWrite)->Arg(1000)->Arg(80000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"OurJsonParse/1000", "NlohmannMapParse/1000", "<= 1.5"},
                                 {"OurJsonParse/10000", "NlohmannMapParse/10000", "<= 1.5"},
                                 {"OurJsonParse/80000", "NlohmannMapParse/80000", "<= 1.5, not growing with N"},
                                 {"OurJsonWrite/1000", "NlohmannMapWrite/1000", "<= 1.5"},
                                 {"OurJsonWrite/80000", "NlohmannMapWrite/80000", "<= 1.5"}});
}
