/*
 * Puts the scene's own trailers into the job menus at start and, on request, imports the models of
 * the trailer folder in one batch. `awake` sets the folder path that the import and the folder
 * list depend on. During a batch each loaded model goes through `reboqueCarregado`, which adds it
 * to the catalogue and gives it a job card; `concluir` then ends the loading display and hands
 * over to `ativarConcessionaria`. Cards are given their trailer's position in `listReboques`, so
 * entries must keep their places.
 */
#include "game/mods/LoadReboque.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/AutoFixMaterials.h"
#include "game/mods/ContentFolders.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/ModCards.h"
#include "game/mods/ModDataFile.h"
#include "game/mods/ModLoading.h"
#include "game/mods/PastaRefMod.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Languages.h"

namespace game {

namespace {
constexpr ModLoading::Formats kProgress{"Carregando Reboques...", "Loading Trailers...", "Cargando Remolques..."};
}

void LoadReboque::awake() {
    folderPath = ContentFolders::path(engine(), ContentFolders::reboques).string();
    ContentFolders::ensureWithNomedia(folderPath);
}

void LoadReboque::start() {
    if (!hudF) return;
    // Each built-in trailer gets two cards, one in the job menu and one in the initial menu.
    // Skipped entries still use up their index: if entry 1 has no data, the cards made carry 0 and
    // 2.
    for (size_t i = 0; i < listReboques.size(); ++i) {
        auto* trailer = listReboques[i].get();
        auto* dados = trailer ? trailer->getComponent<DadosTrailer>() : nullptr;
        if (!dados) continue;
        hudF->novoReboqueJogo(dados->nomeCarga, trailer, int(i), dados->imgTrailer, dados->precoCarga,
                              hudF->cardTrabalho.get(), hudF->menuPaiReboque.get());
        hudF->novoReboqueJogo(dados->nomeCarga, trailer, int(i), dados->imgTrailer, dados->precoCarga,
                              hudF->cardTrabalhoMenuInicial.get(), hudF->menuPaiReboqueMenuInicial.get());
    }
}

void LoadReboque::IniciarCarregamento() {
    // Turns away calls during a batch or after `modsCarregados` is set. A batch that leaves the
    // catalogue empty does not set the flag, so a later call scans again.
    if (modsCarregados || batch_.running()) return;
    totalArquivos = arquivosCarregados = 0;
    // A missing folder is created and the call ends without changing the menus or the flag.
    if (!engine::Files::isFolder(folderPath)) {
        ContentFolders::ensureWithNomedia(folderPath);
        return;
    }
    auto files = ModelBatch::scan(folderPath);
    totalArquivos = int32_t(files.size());
    // With no models to import, the built-in trailers alone can still open the dealership.
    if (files.empty()) {
        ativarConcessionaria();
        return;
    }
    ModLoading::setLoading(hud.get(), txtProgresso.get(), true);
    ModelBatch::Reports reports;
    reports.loaded = [this](engine::GameObject& root, const std::string& path) { reboqueCarregado(root, path); };
    reports.materialsLoaded = [this](engine::GameObject& root) { AutoFixMaterials(root); };
    // The counter follows the batch on every report, but the progress text is redrawn only after a
    // model that loaded.
    reports.counted = [this](bool loaded) {
        arquivosCarregados = batch_.done();
        if (loaded) ModLoading::showProgress(txtProgresso.get(), lang.get(), kProgress, arquivosCarregados, totalArquivos);
    };
    reports.finished = [this] { concluir(); };
    batch_.start(*this, files, std::move(reports));
}

void LoadReboque::reboqueCarregado(engine::GameObject& root, const std::string& path) {
    std::string pasta = engine::Files::folderOf(path);
    ModLoading::park(root, spawnMap.get());
    listReboques.emplace_back(&root);
    // The new entry is already in the list, so its index is `n - 1`: after two built-in trailers
    // the first import gives `n` = 3 and index 2.
    int n = int(listReboques.size());
    root.addComponent<PastaRefMod>()->definirPasta(pasta);
    auto* dados = root.addComponent<DadosTrailer>();
    // Must come before the card is made, which takes its name and price from these fields.
    // Imported trailers get a card in the job menu only.
    dados->DefinirPasta(pasta);
    if (hudF)
        hudF->novoReboque(dados->nomeCarga, &root, n - 1, engine::Files::join(pasta, "Preview.png"), dados->precoCarga,
                          hudF->cardTrabalho.get(), hudF->menuPaiReboque.get());
}

void LoadReboque::concluir() {
    arquivosCarregados = batch_.done();
    if (ModLoading::hasLoading(hud.get())) ModLoading::setLoading(hud.get(), txtProgresso.get(), false);
    engine::Log::info("[MOD] Todos os arquivos foram carregados!");
    ativarConcessionaria();
}

bool LoadReboque::nosMenus() const {
    // The menus sit on the menu canvas, which a drive hides; the main menu's parent is that canvas.
    if (!hud || !hud->menuPrincipal) return false;
    // The canvas is asked first because the main menu itself can be hidden while another menu is
    // open; its own state counts only when it has no parent.
    auto* canvas = hud->menuPrincipal->parent();
    return canvas ? canvas->activeInHierarchy() : hud->menuPrincipal->activeInHierarchy();
}

void LoadReboque::ativarConcessionaria() {
    if (listReboques.empty()) {
        engine::Log::info("Mods não disponíveis");
        return;
    }
    if (hud && nosMenus()) {
        ModLoading::show(hud->menuPrincipal, false);
        ModLoading::show(hud->menuConcessionaria, true);
    }
    // Set even when a drive kept the menus from changing, so the import is not run again
    // afterwards.
    modsCarregados = true;
}

void LoadReboque::listarReboques() {
    ModCards::clear(listaContainer.get());
    if (!listaContainer || !cardPrefab || !engine::Files::isFolder(folderPath)) return;
    for (const auto& sub : ContentFolders::modFolders(folderPath)) {
        auto& card = ModCards::add(*cardPrefab, *listaContainer);
        ModCards::setLabel(card, "TextCarName", engine::Files::fileName(sub));
        if (ModCards::image(card, "CarImage")) {
            // The first match is used; without one the card keeps the prefab's picture.
            auto previews = engine::Files::findFiles(sub, "Preview.png");
            if (!previews.empty()) ModCards::setPicture(card, "CarImage", ModDataFile::loadSprite(previews.front()));
        }
        // Listeners the card's button came with are removed and none is added.
        if (auto* btn = card.getComponent<engine::Button>()) btn->onClick.removeAllListeners();
    }
}

void LoadReboque::AutoFixMaterials(engine::GameObject& modelRoot) { autoFixMaterials(modelRoot); }

}  // namespace game
