#include "game/trucks/ControleVidro.h"

#include "engine/core/Transform.h"

namespace game {
namespace {

void record(const engine::Ref<engine::GameObject>& pane, float offset, float& closed, float& open) {
    if (!pane) return;
    closed = pane->transform().localPosition().y;
    open = closed + offset;
}

void place(const engine::Ref<engine::GameObject>& pane, float closed, float open, float value) {
    if (!pane) return;
    engine::Vec3 p = pane->transform().localPosition();
    p.y = closed + (open - closed) * value;
    pane->transform().setLocalPosition(p);
}

}  // namespace

void ControleVidro::ajustarPosJanela() {
    record(janelaEsquerdaFrente, deslocamentoAbertura, alturaFechadaEsquerda, alturaAbertaEsquerda);
    record(janelaDireitaFrente, deslocamentoAbertura, alturaFechadaDireita, alturaAbertaDireita);
}

void ControleVidro::AjustarJanelaEsquerda(float value) {
    place(janelaEsquerdaFrente, alturaFechadaEsquerda, alturaAbertaEsquerda, value);
}

void ControleVidro::AjustarJanelaDireita(float value) {
    place(janelaDireitaFrente, alturaFechadaDireita, alturaAbertaDireita, value);
}

}  // namespace game
