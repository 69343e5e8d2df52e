// The balance file load, as the scene's start does it, with the game's built-in key. The first byte picks
// what the rest is: 'P' a plaintext record, encrypted here with the game's own cipher so the run gets past the
// decryption to the record's reading; anything else the file's text as it lies on the device.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchFolder.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/ShellConfig.h"

namespace {
// The balance service of a headless scene, as the game's shell holds it.
struct BalanceScene {
    engine::Engine engine;
    game::Dinheiro* dinheiro = nullptr;
    BalanceScene() {
        engine.loadScene([this](engine::Scene& scene) {
            dinheiro = scene.createObject("Shell")->addComponent<game::Dinheiro>();
            dinheiro->chave = game::ShellConfig::defaults().chaveDinheiro;
        });
        dinheiro->path = (fuzz::ScratchFolder::path() / "config.dat").string();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static BalanceScene scene;
    game::Dinheiro* dinheiro = scene.dinheiro;
    if (size > 0 && data[0] == 'P') {
        const std::string text = dinheiro->Encrypt(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
        fuzz::ScratchFolder::write(dinheiro->path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    } else {
        fuzz::ScratchFolder::write(dinheiro->path, data, size);
    }
    dinheiro->Load();
    // What a load may give: the starting balance, 0 for a balance too large, or a loaded one up to the cap.
    if (!(dinheiro->dinheiro <= game::Dinheiro::saldoMaximoAoCarregar) || std::isnan(dinheiro->dinheiro)) {
        std::fprintf(stderr, "fuzz_balance: loaded balance %f\n", double(dinheiro->dinheiro));
        std::abort();
    }
    return 0;
}
