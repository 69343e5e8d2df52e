#include "game/presentation/HUDGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/presentation/Mensagem.h"

namespace game {

void HUDGame::start() {
    if (btnRecarregarCena) btnRecarregarCena->onClick.addListener(*this, [this] { RecarregarCenaAtual(); });
    if (btnGuincho) btnGuincho->onClick.addListener(*this, [this] { CreatePopUpGuinho(); });
}

void HUDGame::mensagem(const std::string& text) {
    if (!mensagemErroCompra) return;
    engine::GameObject* copy = scene().instantiate(*mensagemErroCompra);
    if (auto* m = copy->getComponent<Mensagem>()) m->mensagem = text;
}

void HUDGame::destroyMensagem(engine::GameObject* s) {
    if (s) scene().destroy(s);
}

void HUDGame::RecarregarCenaAtual() {
    engine::Engine& e = engine();
    if (e.sceneIndex() < 0)
        e.reloadScene();
    else
        e.loadSceneByIndex(e.sceneIndex());
}

void HUDGame::CreatePopUpGuinho() {
    if (!popUpGuincho || !hudGeral) return;
    scene().instantiate(*popUpGuincho, hudGeral.get());
}

}  // namespace game
