#include "game/freight/Guincho.h"

#include "engine/core/Log.h"

namespace game {

void Guincho::guinchoGratis() {
    // Stand-in until the tow service lands.
    engine::Log::info("[stub] Guincho.guinchoGratis");
}

}  // namespace game
