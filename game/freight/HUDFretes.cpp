#include "game/freight/HUDFretes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/platform/Files.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
template <class T>
T* childComponent(engine::GameObject& card, std::string_view name) {
    auto* c = card.find(name);
    return c ? c->getComponent<T>() : nullptr;
}
}  // namespace

engine::GameObject* HUDFretes::cartaoReboque(const std::string& cargaName, std::shared_ptr<engine::Sprite> picture,
                                             float preco, engine::GameObject* card, engine::GameObject* menuPai) {
    if (!card) return nullptr;
    auto* copy = scene().instantiate(*card, menuPai);
    copy->setActive(true);
    // Cargo names come from mod files: shown as written.
    if (auto* nome = childComponent<engine::Text>(*copy, "Produto")) nome->setPlainText(cargaName);
    if (auto* valor = childComponent<engine::Text>(*copy, "PrecoCarga")) {
        auto format = engine::NumberFormat::device(engine().service<engine::SettingsStore>());
        valor->setPlainText("R$ " + format.plain(preco));
    }
    if (auto* imagem = childComponent<engine::Image>(*copy, "ImageCarga"); imagem && picture)
        imagem->setSprite(std::move(picture));
    return copy;
}

engine::GameObject* HUDFretes::novoReboque(const std::string& cargaName, engine::GameObject*, int,
                                           const std::string& caminhoImagemPreview, float preco,
                                           engine::GameObject* card, engine::GameObject* menuPai) {
    return cartaoReboque(cargaName, CarregarImagemPreview(caminhoImagemPreview), preco, card, menuPai);
}

engine::GameObject* HUDFretes::novoReboqueJogo(const std::string& cargaName, engine::GameObject*, int,
                                               std::shared_ptr<engine::Sprite> caminhoImagemPreview, float preco,
                                               engine::GameObject* card, engine::GameObject* menuPai) {
    return cartaoReboque(cargaName, std::move(caminhoImagemPreview), preco, card, menuPai);
}

std::shared_ptr<engine::Sprite> HUDFretes::CarregarImagemPreview(const std::string& caminho) {
    auto bytes = engine::Files::readAllBytes(caminho);
    if (!bytes) {
        engine::Log::warning("[MOD DEBUG] Imagem de preview não encontrada: ", caminho);
        return nullptr;
    }
    auto texture = engine::Texture::decode(*bytes, engine::Files::stem(caminho));
    return texture ? engine::Sprite::create(*texture) : nullptr;
}

void HUDFretes::aceitarTrabalhoSorteado() { engine::Log::info("[stub] HUDFretes.aceitarTrabalhoSorteado"); }

}  // namespace game
