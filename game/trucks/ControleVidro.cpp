/*
 * Slides a pane along local y between two recorded heights. ajustarPosJanela has to run first,
 * since heights left at 0 would move the pane to 0.
 */
#include "game/trucks/ControleVidro.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {
namespace {

// A missing pane keeps its stored heights. Calling this again on a lowered pane would take the
// lowered height as closed.
void record(engine::GameObject* pane, float offset, float& closed, float& open) {
    if (!pane) return;
    closed = pane->transform().localPosition().y;
    open = closed + offset;
}

void place(engine::GameObject* pane, float value, float closed, float open) {
    if (!pane) return;
    const float v = std::clamp(value, 0.0f, 1.0f);
    engine::Vec3 p = pane->transform().localPosition();
    // With closed 1.2 and open 0.6, a value of 0.5 gives 1.2 - 0.3 = 0.9.
    p.y = closed + v * (open - closed);
    pane->transform().setLocalPosition(p);
}

}  // namespace

void ControleVidro::ajustarPosJanela() {
    record(janelaEsquerdaFrente.get(), deslocamentoAbertura, alturaFechadaEsquerda, alturaAbertaEsquerda);
    record(janelaDireitaFrente.get(), deslocamentoAbertura, alturaFechadaDireita, alturaAbertaDireita);
}

void ControleVidro::AjustarJanelaEsquerda(float value) {
    place(janelaEsquerdaFrente.get(), value, alturaFechadaEsquerda, alturaAbertaEsquerda);
}

void ControleVidro::AjustarJanelaDireita(float value) {
    place(janelaDireitaFrente.get(), value, alturaFechadaDireita, alturaAbertaDireita);
}

}  // namespace game
