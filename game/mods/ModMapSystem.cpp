/*
 * Builds one card per map folder and loads the FBX files of the folder whose card is pressed. A
 * press scans the folder, resets the counters and starts a ModelBatch; its reports park and record
 * each root, update the progress line and at the end give the last root to mapSettings. Roots of
 * an earlier press that arrive late are kept in listMaps but cannot become the current map.
 */
#include "game/mods/ModMapSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/mods/AutoFixMaterials.h"
#include "game/mods/ContentFolders.h"
#include "game/mods/DadosMapa.h"
#include "game/mods/MapSettings.h"
#include "game/mods/ModCards.h"
#include "game/mods/ModDataFile.h"
#include "game/mods/ModLoading.h"
#include "game/shell/Languages.h"

namespace game {

namespace {
constexpr ModLoading::Formats kProgress{"Carregando mapas...", "Loading maps...", "Cargando mapa..."};
}

// The listing done by start reads folderPath, so the path has to be set here first.
void ModMapSystem::awake() {
    folderPath = ContentFolders::path(engine(), ContentFolders::mapas).string();
    ContentFolders::ensureWithNomedia(folderPath);
}

void ModMapSystem::start() { listarMapas(); }

void ModMapSystem::listarMapas() {
    // Clearing comes before the checks, so a repeated call rebuilds the list instead of doubling
    // it, and a missing folder leaves it empty.
    ModCards::clear(listaContainer.get());
    if (!listaContainer || !cardPrefab || !engine::Files::isFolder(folderPath)) return;
    for (const auto& sub : ContentFolders::modFolders(folderPath)) {
        auto& card = ModCards::add(*cardPrefab, *listaContainer);
        ModCards::setLabel(card, "TextMapName", engine::Files::fileName(sub));
        auto preview = sub / "PreviewMapa.png";
        // The card's image is looked up first, so no picture is decoded for a card that cannot
        // show it.
        if (ModCards::image(card, "ImageMapa") && engine::Files::isFile(preview))
            ModCards::setPicture(card, "ImageMapa", ModDataFile::loadSprite(preview));
        if (auto* btn = ModCards::button(card, "ImageMapa")) {
            btn->onClick.removeAllListeners();
            // The folder is captured as a string of its own, because sub does not outlive this
            // pass of the loop.
            btn->onClick.addListener(*this, [this, pasta = sub.string()] { selecionarMapa(pasta); });
        }
    }
}

void ModMapSystem::selecionarMapa(const std::string& pastaMapa) {
    engine::Log::info("Apertando o botão");
    if (!engine::Files::isFolder(pastaMapa)) return;
    auto files = ModelBatch::scan(pastaMapa);
    if (files.empty()) {
        // The counts and the progress line belong to a load still running, if any.
        engine::Log::info("[MOD] Nenhum arquivo .fbx em: ", pastaMapa);
        if (!batch_.running()) totalArquivos = arquivosCarregados = 0;
        return;
    }
    totalArquivos = int32_t(files.size());
    arquivosCarregados = 0;
    // Each press is a batch of its own: reports of an earlier press no longer count.
    ultimoMapa_.reset();
    ModelBatch::Reports reports;
    reports.loaded = [this](engine::GameObject& root, const std::string& path) { mapaCarregado(root, path); };
    reports.materialsLoaded = [this](engine::GameObject& root) { AutoFixMaterials(root); };
    reports.progress = [this](float p) { progresso(p); };
    reports.counted = [this](bool loaded) {
        // The batch has already raised its count when this runs, so the text includes the file
        // just reported. A failed file moves the counter but leaves the text alone.
        arquivosCarregados = batch_.done();
        if (loaded) ModLoading::showProgress(txtProgresso.get(), lang.get(), kProgress, arquivosCarregados, batch_.total());
    };
    reports.finished = [this] { concluir(); };
    // Such a root is parked and listed but gets no DadosMapa and leaves ultimoMapa_ untouched, so
    // it cannot displace the map of the newer press.
    reports.supersededLoaded = [this](engine::GameObject& root, const std::string&) {
        ModLoading::park(root, spawnMap.get());
        listMaps.emplace_back(&root);
    };
    // Without a model loader the counted and finished reports run inside this call, so the
    // counters and ultimoMapa_ must be reset before it.
    batch_.start(*this, files, std::move(reports));
}

void ModMapSystem::progresso(float p) {
    // p belongs to a single file, not to the whole batch, and this text shares the line with the
    // counter text, so the latest report is the one on display.
    auto text = "Carregando Mapa. Progresso: " + ModDataFile::deviceFormat(engine()).percent(p);
    engine::Log::info(text);
    if (txtProgresso) txtProgresso->setText(text);
}

void ModMapSystem::mapaCarregado(engine::GameObject& root, const std::string& path) {
    ModLoading::park(root, spawnMap.get());
    listMaps.emplace_back(&root);
    root.addComponent<DadosMapa>()->definirPasta(engine::Files::folderOf(path));
    ultimoMapa_ = engine::Ref<engine::GameObject>(&root);
}

void ModMapSystem::concluir() {
    arquivosCarregados = batch_.done();
    // Empty when no file of this press loaded; mapSettings then keeps the prefab it had.
    if (!ultimoMapa_) return;
    engine::Log::info("[MOD] Todos os arquivos foram carregados!");
    if (!mapSettings) return;
    mapSettings->mapPrefab = ultimoMapa_;
    mapSettings->configurarMapa();
}

void ModMapSystem::AutoFixMaterials(engine::GameObject& modelRoot) { autoFixMaterials(modelRoot); }

}  // namespace game
