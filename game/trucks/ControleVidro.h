#pragma once
// The two front side windows of a truck template: each slider value 0 (closed) to 1 (open) puts its pane between
// the heights recorded by ajustarPosJanela. Local heights, metres.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ControleVidro : public engine::Component {
public:
    engine::Ref<engine::GameObject> janelaEsquerdaFrente, janelaDireitaFrente;
    float deslocamentoAbertura = -0.6f;
    float alturaFechadaEsquerda = 0, alturaAbertaEsquerda = 0;
    float alturaFechadaDireita = 0, alturaAbertaDireita = 0;

    void ajustarPosJanela();
    void AjustarJanelaEsquerda(float value);
    void AjustarJanelaDireita(float value);
};

}  // namespace game
