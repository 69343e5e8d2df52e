/*
 * Because update() rewrites the label every frame, whoever creates the pop-up can set `mensagem`
 * after instantiating it, when awake() may already have run.
 */
#include "game/presentation/Mensagem.h"

#include "engine/core/Scene.h"

namespace game {

void Mensagem::awake() {
    if (btnFechar) btnFechar->onClick.addListener(*this, [this] { fechar(); });
}

void Mensagem::update() {
    if (txtMsg) txtMsg->setText(mensagem);
}

void Mensagem::fechar() { scene().destroy(&gameObject()); }

void Mensagem::destroyMensagem(engine::GameObject* m) {
    if (m) scene().destroy(m);
}

}  // namespace game
