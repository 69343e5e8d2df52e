/*
 * Imports the truck models once, adds them to the catalogue in listVehicles and shows the
 * catalogue as dealership cards. The button leads through IniciarCarregamento to a ModelBatch,
 * whose reports fill the catalogue and end in concluir, which sizes the unlock flags and opens the
 * dealership. A card press passes its catalogue index to selecao. Cards, flags and selection share
 * that index, so entries must not be reordered or removed while cards exist.
 */
#include "game/mods/ModSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "game/mods/AutoFixMaterials.h"
#include "game/mods/ContentFolders.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/LoadReboque.h"
#include "game/mods/ModCards.h"
#include "game/mods/ModDataFile.h"
#include "game/mods/ModLoading.h"
#include "game/mods/PastaRefMod.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/UpdateHud.h"
#include "game/shell/Languages.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

namespace {
constexpr ModLoading::Formats kProgress{"Carregando Veículos...", "Loading Vehicles...", "Cargando Cars..."};
}

void ModSystem::awake() {
    folderPath = ContentFolders::path(engine(), ContentFolders::mods).string();
    ContentFolders::ensureWithNomedia(folderPath);
}

void ModSystem::start() {
    // Lists the templates already in the catalogue, before any import has run.
    listarMods();
    if (hud && hud->IniciarCarregamentoMods)
        hud->IniciarCarregamentoMods->onClick.addListener(*this, [this] { IniciarCarregamento(); });
}

void ModSystem::IniciarCarregamento() {
    if (modsCarregados) {
        ModLoading::show(hud ? hud->menuConcessionaria : nullptr, true);
        return;
    }
    // A press while the scan runs would add its templates and cards twice.
    if (batch_.running()) return;
    if (hud) {
        ModLoading::show(hud->menuPrincipal, false);
        ModLoading::show(hud->menuConcessionaria, false);
    }
    totalArquivos = arquivosCarregados = 0;
    // modsCarregados stays false on this path, so the next press looks at the folder again.
    if (!engine::Files::isFolder(folderPath)) {
        engine::Log::warning("Pasta Mods não encontrada: ", folderPath);
        ContentFolders::ensureWithNomedia(folderPath);
        mostrarMenuPrincipal();
        return;
    }
    auto files = ModelBatch::scan(folderPath);
    totalArquivos = int32_t(files.size());
    if (files.empty()) {
        // Every flag is cleared here even when the size already matches, unlike in
        // dimensionarDesbloqueios.
        if (selecao) selecao->isDesbloqueado.assign(listVehicles.size(), false);
        ativarConcessionaria();
        return;
    }
    // Must come before the batch starts: without a model loader, start runs concluir before it
    // returns, and a loading screen shown afterwards would stay up.
    ModLoading::setLoading(hud.get(), txtProgresso.get(), true);
    ModelBatch::Reports reports;
    reports.loaded = [this](engine::GameObject& root, const std::string& path) { modeloCarregado(root, path); };
    reports.materialsLoaded = [this](engine::GameObject& root) { AutoFixMaterials(root); };
    reports.counted = [this](bool loaded) { mostrarProgresso(loaded); };
    reports.finished = [this] { concluir(); };
    batch_.start(*this, files, std::move(reports));
    arquivosCarregados = batch_.done();
}

// Runs before the file is counted, so the root, its folder and its picture are in place when the
// last count triggers concluir and listarMods reads them. Both components get the folder of the
// FBX file itself, which may lie several levels below folderPath; Preview.png is looked for in
// that same folder.
void ModSystem::modeloCarregado(engine::GameObject& root, const std::string& path) {
    std::string pasta = engine::Files::folderOf(path);
    ModLoading::park(root, spawnMap.get());
    listVehicles.emplace_back(&root);
    root.addComponent<PastaRefMod>()->definirPasta(pasta);
    auto* dados = root.addComponent<DadosCaminhao>();
    dados->definirPasta(pasta);
    auto preview = std::filesystem::path(pasta) / "Preview.png";
    if (engine::Files::isFile(preview)) dados->img = ModDataFile::loadSprite(preview);
}

void ModSystem::mostrarProgresso(bool loaded) {
    arquivosCarregados = batch_.done();
    // Failed files raise the count without redrawing the line. With 3 files, one loaded and then
    // one failed, the line stays at 1/3 until the third loads and shows 3/3.
    if (loaded) ModLoading::showProgress(txtProgresso.get(), lang.get(), kProgress, arquivosCarregados, totalArquivos);
}

void ModSystem::concluir() {
    arquivosCarregados = batch_.done();
    // The progress line is hidden together with the loading object; when that object is absent,
    // neither is touched.
    if (ModLoading::hasLoading(hud.get())) ModLoading::setLoading(hud.get(), txtProgresso.get(), false);
    engine::Log::info("[MOD] Todos os arquivos foram carregados!");
    dimensionarDesbloqueios();
    ativarConcessionaria();
}

void ModSystem::dimensionarDesbloqueios() {
    // A size change drops every flag: 3 flags against 5 vehicles become 5 false ones. Equal sizes
    // keep the flags, so the second call, made by ativarConcessionaria right after concluir,
    // changes nothing.
    if (selecao && selecao->isDesbloqueado.size() != listVehicles.size())
        selecao->isDesbloqueado.assign(listVehicles.size(), false);
}

void ModSystem::mostrarMenuPrincipal() {
    if (!hud) return;
    ModLoading::show(hud->menuConcessionaria, false);
    ModLoading::show(hud->menuPrincipal, true);
}

// Trailer loading is started first, whether or not there are trucks. modsCarregados is set only
// when the catalogue has entries; with an empty one the next button press scans again.
void ModSystem::ativarConcessionaria() {
    if (loadCarretinha) loadCarretinha->IniciarCarregamento();
    if (listVehicles.empty()) {
        engine::Log::info("Mods não disponíveis");
        // Leave the player a menu to go on from.
        mostrarMenuPrincipal();
    } else {
        if (hud) {
            ModLoading::show(hud->menuPrincipal, false);
            ModLoading::show(hud->menuConcessionaria, true);
            ModLoading::show(hud->menu1, true);
            ModLoading::show(hud->menu2, true);
        }
        modsCarregados = true;
        dimensionarDesbloqueios();
        listarMods();
    }
    if (pexlo) pexlo->DestroyAd();
}

// Does the same catalogue work as ativarConcessionaria but leaves the HUD menus as they are, also
// when the catalogue is empty.
void ModSystem::ativarConcessionariaProfile() {
    if (loadCarretinha) loadCarretinha->IniciarCarregamento();
    if (listVehicles.empty()) {
        engine::Log::info("Mods não disponíveis");
    } else {
        modsCarregados = true;
        dimensionarDesbloqueios();
        listarMods();
    }
    if (pexlo) pexlo->DestroyAd();
}

void ModSystem::listarMods() {
    ModCards::clear(listaContainer.get());
    if (!listaContainer || !cardPrefab || !engine::Files::isFolder(folderPath)) return;
    for (size_t i = 0; i < listVehicles.size(); ++i) {
        auto* truck = listVehicles[i].get();
        auto* dados = truck ? truck->getComponent<DadosCaminhao>() : nullptr;
        // An entry without DadosCaminhao gets no card but keeps its index. If entry 0 has none,
        // the first card shown selects index 1, so a card's position must not be used as an index.
        if (!dados) continue;
        auto& card = ModCards::add(*cardPrefab, *listaContainer);
        ModCards::setPicture(card, "TruckImage", dados->img);
        if (auto* btn = card.getComponent<engine::Button>()) {
            btn->onClick.removeAllListeners();
            btn->onClick.addListener(*this, [this, index = int(i)] { selecionar(index); });
        }
    }
}

void ModSystem::selecionar(int index) {
    if (!selecao) return;
    selecao->indexVehicle = index;
    selecao->instanceVehicle(index, selecao->spawnPosition.get());
    if (selecao->updateHud) selecao->updateHud->updateControls(selecao->vehiclePrefab.get());
    selecao->UpdateHUD();
}

void ModSystem::AutoFixMaterials(engine::GameObject& modelRoot) { autoFixMaterials(modelRoot); }

}  // namespace game
