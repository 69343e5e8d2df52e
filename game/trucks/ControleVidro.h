#pragma once
// The two front side windows, lowered by the HUD's window sliders (0 closed, 1 fully open).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"

namespace game {

class ControleVidro : public engine::Component {
public:
    engine::Ref<engine::GameObject> janelaEsquerdaFrente;
    engine::Ref<engine::GameObject> janelaDireitaFrente;
    float deslocamentoAbertura = -0.6f;  // local height offset of a fully open pane
    float alturaFechadaEsquerda = 0, alturaAbertaEsquerda = 0;
    float alturaFechadaDireita = 0, alturaAbertaDireita = 0;

    // Takes each present pane's current local height as closed; called once when the HUD binds the truck.
    void ajustarPosJanela();
    void AjustarJanelaEsquerda(float value);
    void AjustarJanelaDireita(float value);
};

}  // namespace game
