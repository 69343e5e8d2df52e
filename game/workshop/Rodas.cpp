#include "game/workshop/Rodas.h"

#include "engine/core/Log.h"

namespace game {

void Rodas::loadPosRodas() {
    // Stand-in until the workshop lands: only marks the call.
    engine::Log::info("[stub] Rodas.loadPosRodas");
}

}  // namespace game
