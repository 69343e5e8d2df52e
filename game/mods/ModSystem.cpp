#include "game/mods/ModSystem.h"

#include "engine/core/Log.h"

namespace game {

void ModSystem::ativarConcessionariaProfile() {
    // Stand-in until the truck catalogue lands.
    engine::Log::info("[stub] ModSystem.ativarConcessionariaProfile");
}

}  // namespace game
