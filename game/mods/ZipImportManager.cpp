#include "game/mods/ZipImportManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/Guid.h"
#include "engine/platform/ZipArchive.h"
#include "game/mods/ContentFolders.h"
#include "game/mods/ModCards.h"

namespace game {

namespace {
constexpr std::string_view kZip = ".zip";

// The path's own test, not the file system's extension: a file named ".zip" ends in ".zip" too.
bool endsWithZip(const std::string& path) {
    return path.size() >= kZip.size() && engine::Files::toLower(path.substr(path.size() - kZip.size())) == kZip;
}
}  // namespace

void ZipImportManager::awake() {
    folder() = ContentFolders::path(engine(), texts().folderName).string();
    if (ContentFolders::ensure(folder())) ContentFolders::removeStaleStaging(folder());
    if (fileBrowserButton) {
        fileBrowserButton->onClick.removeAllListeners();
        fileBrowserButton->onClick.addListener(*this, [this] { importar(); });
    }
}

void ZipImportManager::start() {
    setStatus("");
    listar();
}

std::string ZipImportManager::substituir(const std::filesystem::path& novo, const std::filesystem::path& destino) {
    // Two renames inside one file system: the old mod goes aside, the new one takes its place. A failure puts
    // the old mod back, so the folder never holds half a mod.
    std::error_code ec;
    std::filesystem::path antigo;
    if (std::filesystem::symlink_status(destino, ec).type() != std::filesystem::file_type::not_found) {
        antigo = ContentFolders::stagingOf(folder()) / engine::Guid::newGuid();
        std::filesystem::rename(destino, antigo, ec);
        if (ec) return "cannot move the old mod aside: " + ec.message();
    }
    std::filesystem::rename(novo, destino, ec);
    if (ec) {
        std::string error = ec.message();
        if (!antigo.empty()) {
            std::filesystem::rename(antigo, destino, ec);
            if (ec) engine::Log::error("Cannot put the old mod back from ", antigo.string(), ": ", ec.message());
        }
        return error;
    }
    if (!antigo.empty()) {
        auto removed = engine::Files::deleteRecursive(antigo);
        if (!removed) engine::Log::warning("Old mod left in the import staging: ", removed.error());
    }
    return {};
}

void ZipImportManager::setStatus(const std::string& text) {
    // May hold an archive's name: shown as written, never read as markup.
    if (_progressText) _progressText->setPlainText(text);
}

void ZipImportManager::listar() {
    ModCards::clear(listaContainer.get());
    if (!listaContainer || !cardPrefab || !engine::Files::isFolder(folder())) return;
    for (const auto& sub : ContentFolders::modFolders(folder())) {
        std::string nome = engine::Files::fileName(sub);
        auto& card = ModCards::add(*cardPrefab, *listaContainer);
        ModCards::setLabel(card, "NomeDaPasta", nome);
        if (auto* btn = ModCards::button(card, "BtnExcluir")) {
            btn->onClick.removeAllListeners();
            btn->onClick.addListener(*this, [this, nome] { excluir(nome); });
        }
    }
}

void ZipImportManager::excluir(const std::string& nomePasta) {
    // Only a direct child of the manager's folder is ever deleted.
    auto path = ContentFolders::child(folder(), nomePasta);
    if (path && engine::Files::isFolder(*path)) {
        auto r = engine::Files::deleteRecursive(*path);
        if (!r) {
            if (!texts().deleteFailedLog.empty())
                engine::Log::error(texts().deleteFailedLog, path->string(), "': ", r.error());
            return;
        }
        if (!texts().deletedLog.empty()) engine::Log::info(texts().deletedLog, path->string());
    }
    listar();
}

void ZipImportManager::importar() {
    auto* picker = engine().service<engine::FilePicker>();
    if (!picker) {
        engine::Log::error("No file picker");
        return;
    }
    picker->pickFile(engine::FilePicker::anyKind, [self = engine::Ref<ZipImportManager>(this)](
                                                     const std::optional<std::string>& path) {
        if (self) self->arquivoSelecionado(path);
    });
}

void ZipImportManager::arquivoSelecionado(const std::optional<std::string>& path) {
    if (!path || path->empty()) {
        engine::Log::info("Nenhum arquivo selecionado.");
        return;
    }
    if (!endsWithZip(*path)) {
        setStatus("Selecione apenas arquivos ZIP!");
        engine::Log::warning("Arquivo selecionado não é ZIP: ", *path);
        return;
    }
    engine::Log::info("Arquivo ZIP selecionado: ", *path);
    startSequence(extrair(*path));
}

engine::Sequence ZipImportManager::extrair(std::string zipPath) {
    co_await engine::nextFrame();
    if (!engine::Files::isFile(zipPath)) {
        engine::Log::error("ZIP não encontrado: ", zipPath);
        setStatus("Arquivo ZIP não encontrado.");
        co_return;
    }
    auto fail = [this](const std::string& why) {
        engine::Log::error("Erro ao extrair ZIP: ", why);
        setStatus(texts().failureStatus);
    };
    // The archive's file name without ".zip"; a name left empty is refused below.
    std::string nome = engine::Files::fileName(zipPath);
    nome.resize(nome.size() >= kZip.size() ? nome.size() - kZip.size() : 0);
    auto destino = ContentFolders::child(folder(), nome);
    if (!destino) {
        fail("nome de arquivo inválido: \"" + nome + "\"");
        co_return;
    }
    // Extract into the folder's own staging, then swap the new mod in.
    auto staging = ContentFolders::stagingOf(folder());
    auto novo = staging / engine::Guid::newGuid();
    auto extracted = ContentFolders::ensure(novo) ? engine::ZipArchive::extract(zipPath, novo)
                                                  : engine::fail("cannot create staging folder");
    std::string error = extracted ? substituir(novo, *destino) : extracted.error();
    // Tidying up: what stays in the staging folder is removed at the next start.
    (void)engine::Files::deleteRecursive(novo);
    std::error_code ec;
    std::filesystem::remove(staging, ec);  // only when empty: an old mod whose deletion failed stays hidden there
    if (!error.empty()) {
        fail(error);
        co_return;
    }
    setStatus(texts().successStatusPrefix + nome + texts().successStatusSuffix);
    engine::Log::info(texts().successLog, destino->string());
    listar();
}

}  // namespace game
