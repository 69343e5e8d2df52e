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
    ContentFolders::ensure(folder());
    if (fileBrowserButton) {
        fileBrowserButton->onClick.removeAllListeners();
        fileBrowserButton->onClick.addListener(*this, [this] { importar(); });
    }
}

void ZipImportManager::start() {
    setStatus("");
    listar();
}

void ZipImportManager::setStatus(const std::string& text) {
    // May hold an archive's name: shown as written, never read as markup.
    if (_progressText) _progressText->setPlainText(text);
}

void ZipImportManager::listar() {
    ModCards::clear(listaContainer.get());
    if (!listaContainer || !cardPrefab || !engine::Files::isFolder(folder())) return;
    for (const auto& sub : engine::Files::subFolders(folder())) {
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
                engine::Log::error(texts().deleteFailedLog, path->string(), "': ", r.error);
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
    // Extract beside the content folders, then swap the new mod in.
    auto stagingRoot = ContentFolders::path(engine(), ContentFolders::staging);
    auto staging = stagingRoot / engine::Guid::newGuid();
    engine::ZipResult extracted;
    if (ContentFolders::ensure(staging))
        extracted = engine::ZipArchive::extract(zipPath, staging);
    else
        extracted.error = "cannot create staging folder";
    if (!extracted) {
        engine::Files::deleteRecursive(staging);
        fail(extracted.error);
        co_return;
    }
    if (engine::Files::exists(*destino)) {
        auto removed = engine::Files::deleteRecursive(*destino);
        if (!removed) {
            engine::Files::deleteRecursive(staging);
            fail(removed.error);
            co_return;
        }
    }
    std::error_code ec;
    ContentFolders::ensure(folder());
    std::filesystem::rename(staging, *destino, ec);
    engine::Files::deleteRecursive(staging);
    if (ec) {
        fail(ec.message());
        co_return;
    }
    setStatus(texts().successStatusPrefix + nome + texts().successStatusSuffix);
    engine::Log::info(texts().successLog, destino->string());
    listar();
}

}  // namespace game
