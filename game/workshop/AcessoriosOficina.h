#pragma once
// The workshop controller. Only the re-application that a truck's save file calls after its load exists so far.
#include <string>

#include "engine/core/Component.h"

namespace game {

class AcessoriosOficina : public engine::Component {
public:
    // Puts the rim of that name on the current truck's front (ativarRoda) or rear (ativarRodaTraseira) wheels.
    void ativarRoda(const std::string& rodaEscolhida);
    void ativarRodaTraseira(const std::string& rodaEscolhida);
    // Re-creates the current truck's saved accessories.
    void carregarAcessorios();
};

}  // namespace game
