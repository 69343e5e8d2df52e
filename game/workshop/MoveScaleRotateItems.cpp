/*
 * Turns held buttons into direction vectors and slider values into scales for one selected object.
 * Button events just store a vector, and update applies it every frame multiplied by the frame
 * time, so the speed does not depend on the frame rate; sliders act at once in their callbacks.
 * Selection should go through DefinirObjetoSelecionado, because it also records the scale that the
 * global slider multiplies.
 */
#include "game/workshop/MoveScaleRotateItems.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"

namespace game {

using engine::EventTrigger;
using engine::EventTriggerType;
using engine::PointerEventData;
using engine::Vec3;

// The member pointer says which vector the button writes, so moves and turns share this wiring. An
// unset button is skipped, and an event trigger already on the object is reused.
void MoveScaleRotateItems::segurar(const engine::Ref<engine::Button>& botao, Vec3 MoveScaleRotateItems::*direcao,
                                   Vec3 valor) {
    engine::Button* b = botao.get();
    if (!b) return;
    engine::GameObject& g = b->gameObject();
    auto* trigger = g.getComponent<EventTrigger>();
    if (!trigger) trigger = g.addComponent<EventTrigger>();
    trigger->addListener(EventTriggerType::PointerDown, *this,
                         [this, direcao, valor](const PointerEventData&) { this->*direcao = valor; });
    trigger->addListener(EventTriggerType::PointerUp, *this,
                         [this, direcao](const PointerEventData&) { this->*direcao = Vec3(); });
}

void MoveScaleRotateItems::start() {
    if (objetoSelecionado) escalaInicial = objetoSelecionado->transform().localScale();
    const auto mover = &MoveScaleRotateItems::direcaoMovimento;
    segurar(btnCima, mover, {0, 1, 0});
    segurar(btnBaixo, mover, {0, -1, 0});
    segurar(btnEsquerda, mover, {-1, 0, 0});
    segurar(btnDireita, mover, {1, 0, 0});
    segurar(btnFrente, mover, {0, 0, 1});
    segurar(btnTras, mover, {0, 0, -1});
    if (auto* s = sliderEscalaGlobal.get())
        s->onValueChanged.addListener(*this, [this](float v) { AtualizarEscalaGlobal(v); });
    // The three axis sliders share one handler that reads them all again, so the value passed in
    // is ignored.
    for (auto* s : {sliderEscalaX.get(), sliderEscalaY.get(), sliderEscalaZ.get()})
        if (s) s->onValueChanged.addListener(*this, [this](float) { AtualizarEscalaXYZ(); });
    const auto girar = &MoveScaleRotateItems::direcaoRotacao;
    segurar(btnRotacaoXMais, girar, {1, 0, 0});
    segurar(btnRotacaoXMenos, girar, {-1, 0, 0});
    segurar(btnRotacaoYMais, girar, {0, 1, 0});
    segurar(btnRotacaoYMenos, girar, {0, -1, 0});
    segurar(btnRotacaoZMais, girar, {0, 0, 1});
    segurar(btnRotacaoZMenos, girar, {0, 0, -1});
}

void MoveScaleRotateItems::update() {
    engine::GameObject* sel = objetoSelecionado.get();
    if (!sel) return;
    const float dt = engine().time().deltaTime;
    engine::Transform& t = sel->transform();
    t.setLocalPosition(t.localPosition() + direcaoMovimento * (velocidadeMovimento * dt));
    // Multiplying on the right turns the object about its own axes. A zero vector is no axis,
    // hence the check. At 90 degrees per second a 0.02 s frame turns it 1.8 degrees.
    if (direcaoRotacao.sqrLength() > 0)
        t.setLocalRotation(t.localRotation() * engine::Quat::angleAxis(velocidadeRotacao * dt, direcaoRotacao));
}

void MoveScaleRotateItems::DefinirObjetoSelecionado(engine::GameObject* novoObjeto) {
    objetoSelecionado = novoObjeto;
    if (!novoObjeto) return;
    escalaInicial = novoObjeto->transform().localScale();
    // Setting without notifying matters: a notification from the X slider would run
    // AtualizarEscalaXYZ while Y and Z still showed the previous object's scale, and write those
    // onto the new one.
    if (auto* s = sliderEscalaGlobal.get()) s->setValueWithoutNotify(1);
    if (auto* s = sliderEscalaX.get()) s->setValueWithoutNotify(escalaInicial.x);
    if (auto* s = sliderEscalaY.get()) s->setValueWithoutNotify(escalaInicial.y);
    if (auto* s = sliderEscalaZ.get()) s->setValueWithoutNotify(escalaInicial.z);
}

// Multiplies the recorded scale, not the current one, so dragging does not compound: a start of
// (2, 1, 1) at 1.5 gives (3, 1.5, 1.5). Per-axis changes made since the selection are replaced.
void MoveScaleRotateItems::AtualizarEscalaGlobal(float valor) {
    if (auto* sel = objetoSelecionado.get()) sel->transform().setLocalScale(escalaInicial * valor);
}

void MoveScaleRotateItems::AtualizarEscalaXYZ() {
    engine::GameObject* sel = objetoSelecionado.get();
    if (!sel) return;
    // Starting from the current scale keeps the value of an axis that has no slider.
    Vec3 escala = sel->transform().localScale();
    if (auto* s = sliderEscalaX.get()) escala.x = s->value();
    if (auto* s = sliderEscalaY.get()) escala.y = s->value();
    if (auto* s = sliderEscalaZ.get()) escala.z = s->value();
    sel->transform().setLocalScale(escala);
}

}  // namespace game
