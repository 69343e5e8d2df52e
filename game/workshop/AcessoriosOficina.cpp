#include "game/workshop/AcessoriosOficina.h"

#include "engine/core/Log.h"

namespace game {

// Stand-ins until the workshop lands: only mark the calls.
void AcessoriosOficina::ativarRoda(const std::string& rodaEscolhida) {
    engine::Log::info("[stub] AcessoriosOficina.ativarRoda ", rodaEscolhida);
}

void AcessoriosOficina::ativarRodaTraseira(const std::string& rodaEscolhida) {
    engine::Log::info("[stub] AcessoriosOficina.ativarRodaTraseira ", rodaEscolhida);
}

void AcessoriosOficina::carregarAcessorios() { engine::Log::info("[stub] AcessoriosOficina.carregarAcessorios"); }

}  // namespace game
