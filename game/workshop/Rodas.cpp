/*
 * Copies the wheel controllers' local positions into the component's fields and back, through one
 * table that pairs each object name with its field. Recording and restoring walk the same table,
 * so they agree on which field belongs to which controller.
 */
#include "game/workshop/Rodas.h"

#include "engine/core/Transform.h"

namespace game {

// Built on first use and shared by all instances, since it holds member pointers and not addresses
// within one object.
const std::array<Rodas::Controlador, 8>& Rodas::controladores() {
    static const std::array<Controlador, 8> lista = {{{"FL_WheelController", &Rodas::posSaveFL},
                                                      {"FR_WheelController", &Rodas::posSaveFR},
                                                      {"RL_WheelController", &Rodas::posSaveRL},
                                                      {"RR_WheelController", &Rodas::posSaveRR},
                                                      {"FL1_WheelController", &Rodas::posSaveFL1},
                                                      {"FR1_WheelController", &Rodas::posSaveFR1},
                                                      {"RL1_WheelController", &Rodas::posSaveRL1},
                                                      {"RR1_WheelController", &Rodas::posSaveRR1}}};
    return lista;
}

engine::GameObject* Rodas::controlador(const char* nome) const { return gameObject().find(nome); }

// Overwrites the fields, so positions loaded into them must be applied before this runs. A missing
// controller leaves its field as it was.
void Rodas::InicializarPosicoes() {
    for (const auto& [nome, pos] : controladores())
        if (auto* c = controlador(nome)) this->*pos = c->transform().localPosition();
}

void Rodas::loadPosRodas() {
    for (const auto& [nome, pos] : controladores())
        if (auto* c = controlador(nome)) c->transform().setLocalPosition(this->*pos);
}

}  // namespace game
