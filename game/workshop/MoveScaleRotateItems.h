#pragma once
// The placement controls of the accessory being placed (the selection): hold buttons that move it along its
// parent's axes (the truck root's) and turn it about its own axes, and sliders that scale it. Rates are per
// second: metres for moves, degrees for turns. A direction is one vector per kind of button, so a second press
// replaces the first and either release stops it; a move and a turn act together.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

class MoveScaleRotateItems : public engine::Component {
public:
    engine::Ref<engine::Button> btnCima, btnBaixo, btnEsquerda, btnDireita, btnFrente, btnTras;
    // No code wires these.
    engine::Ref<engine::Button> btnEscalaXMais, btnEscalaXMenos, btnEscalaYMais, btnEscalaYMenos, btnEscalaZMais,
        btnEscalaZMenos;
    // Relative to the scale at selection.
    engine::Ref<engine::Slider> sliderEscalaGlobal;
    // Absolute local scale per axis.
    engine::Ref<engine::Slider> sliderEscalaX, sliderEscalaY, sliderEscalaZ;
    engine::Ref<engine::Button> btnRotacaoXMais, btnRotacaoXMenos, btnRotacaoYMais, btnRotacaoYMenos, btnRotacaoZMais,
        btnRotacaoZMenos;
    float velocidadeMovimento = 2;
    // No code reads it.
    float velocidadeEscala = 1;
    float velocidadeRotacao = 90;
    engine::Ref<engine::GameObject> objetoSelecionado;
    engine::Vec3 direcaoMovimento;
    engine::Vec3 escalaInicial;
    engine::Vec3 direcaoRotacao;

    // Wires the hold buttons (pointer-down and pointer-up entries of an event trigger on each button's object)
    // and the sliders.
    void start() override;
    void update() override;

    // Selects `novoObjeto` (null: none) and shows its scale on the sliders without changing it.
    void DefinirObjetoSelecionado(engine::GameObject* novoObjeto);
    void AtualizarEscalaGlobal(float valor);
    void AtualizarEscalaXYZ();
    // No caller and no effect.
    void excluirObjeto() {}
    void saveObjPosition() {}

private:
    void segurar(const engine::Ref<engine::Button>& botao, engine::Vec3 MoveScaleRotateItems::*direcao,
                 engine::Vec3 valor);
};

}  // namespace game
