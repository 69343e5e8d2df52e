/*
 * Lets the player replace the pictures on the driver's skin with image files of their own. A click
 * on one of the four buttons carries its skin kind through the file picker to onPicked, which
 * turns away files by extension and starts the loading sequence. That sequence reads and decodes
 * the file and only then touches the material chosen by materialOf, so a failure at an earlier
 * step changes nothing.
 */
#include "game/driver/VkSkinsPlayer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace game {

namespace {

std::string lowerExtension(const std::string& path) {
    // "foto.PNG" gives ".png"; a name without an extension gives an empty string, which onPicked
    // refuses.
    std::string ext = std::filesystem::path(path).extension().string();
    // The parameter is unsigned char because std::tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

}  // namespace

void VkSkinsPlayer::awake() {
    const std::pair<Ref<Button>*, tiposSkin> buttons[] = {
        {&btnCalca, tiposSkin::calca}, {&BtnPele, tiposSkin::pele}, {&BtnCamiseta, tiposSkin::camiseta},
        {&BtnSapato, tiposSkin::sapato}};
    for (auto [button, tipo] : buttons)
        if (Button* b = button->get()) b->onClick.addListener(*this, [this, tipo] { SelecionarImagem(tipo); });
}

void VkSkinsPlayer::SelecionarImagem(tiposSkin tipo) {
    auto* picker = engine().service<FilePicker>();
    if (!picker) {
        Log::warning("No file picker to choose a picture");
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and drops the
    // answer when it no longer resolves.
    Ref<VkSkinsPlayer> self = this;
    picker->pickFile(FilePicker::anyKind, [self, tipo](const std::optional<std::string>& path) {
        // No choice becomes an empty path, which onPicked treats as cancelled.
        if (VkSkinsPlayer* s = self.get()) s->onPicked(path.value_or(std::string()), tipo);
    });
}

void VkSkinsPlayer::onPicked(const std::string& path, tiposSkin tipo) {
    if (path.empty()) {
        Log::info("Nenhum arquivo selecionado.");
        return;
    }
    const std::string ext = lowerExtension(path);
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") {
        Log::warning("Arquivo inválido (não é imagem): ", path);
        return;
    }
    Log::info("Imagem selecionada: ", path);
    startSequence(CarregarImagem(path, tipo));
}

// A file that does not decode leaves the material's texture as it was.
Sequence VkSkinsPlayer::CarregarImagem(std::string imagePath, tiposSkin tipo) {
    if (!Files::exists(imagePath)) {
        Log::error("Imagem não encontrada: ", imagePath);
        co_return;
    }
    auto bytes = Files::readAllBytes(imagePath);
    auto texture = std::make_shared<Texture>(2, 2);
    // A read error is passed on as the decode result, so both failures end in the one check below.
    Result<void> decoded = bytes ? texture->loadImage(*bytes) : fail(bytes.error());
    if (!decoded) {
        Log::error("Imagem não carregada: ", imagePath, ": ", decoded.error());
        co_return;
    }
    if (auto material = materialOf(tipo)) material->mainTexture = texture;
    co_await nextFrame();
}

std::shared_ptr<Material> VkSkinsPlayer::materialOf(tiposSkin tipo) const {
    switch (tipo) {
        case tiposSkin::camiseta: return Mcamiseta;
        case tiposSkin::pele: return Mpele;
        case tiposSkin::calca: return Mcalca;
        case tiposSkin::sapato: return Msapato;
    }
    // Reached only by a value outside the four kinds; the caller then assigns no texture.
    return nullptr;
}

}  // namespace game
