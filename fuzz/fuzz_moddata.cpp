// The mods' data files as a loaded mod folder is read: the input is written as each of "dadosCaminhao.txt",
// "dadosCarga.txt" and "dadosMapa.txt" of one folder, read by the catalogue components of a headless scene,
// and each of its lines parsed as a price in both number formats the game knows.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/LineReader.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchFolder.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/DadosMapa.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/ModDataFile.h"

namespace {
struct ModScene {
    engine::Engine engine;
    game::DadosCaminhao* caminhao = nullptr;
    game::DadosTrailer* trailer = nullptr;
    game::DadosMapa* mapa = nullptr;
    ModScene() {
        engine.loadScene([this](engine::Scene& scene) {
            auto* mod = scene.createObject("Mod");
            caminhao = mod->addComponent<game::DadosCaminhao>();
            trailer = mod->addComponent<game::DadosTrailer>();
            mapa = mod->addComponent<game::DadosMapa>();
        });
    }
};

void checkPrice(std::optional<float> price) {
    if (price && !(std::isfinite(*price) && *price >= 0)) {
        std::fprintf(stderr, "fuzz_moddata: price %f\n", double(*price));
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ModScene scene;
    const auto folder = fuzz::ScratchFolder::path() / "mod";
    fuzz::ScratchFolder::clear(folder);
    for (const char* name : {"dadosCaminhao.txt", "dadosCarga.txt", "dadosMapa.txt"})
        fuzz::ScratchFolder::write(folder / name, data, size);
    scene.caminhao->definirPasta(folder.string());
    scene.trailer->DefinirPasta(folder.string());
    scene.mapa->definirPasta(folder.string());
    checkPrice(scene.caminhao->precoCaminhao);
    checkPrice(scene.trailer->precoCarga);
    const auto ptBR = engine::NumberFormat::ptBR();
    const auto enUS = engine::NumberFormat::enUS();
    for (const auto& line : engine::LineReader::split({reinterpret_cast<const char*>(data), size})) {
        checkPrice(game::ModDataFile::parsePrice(line, ptBR));
        checkPrice(game::ModDataFile::parsePrice(line, enUS));
    }
    return 0;
}
