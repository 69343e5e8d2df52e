#include "game/presentation/UpdateHud.h"

#include "engine/core/Log.h"

namespace game {

void UpdateHud::updateControls(engine::GameObject* vehiclePrefab) {
    if (!vehiclePrefab) return;
    // Stand-in until the driving HUD lands: only marks which truck was bound.
    engine::Log::info("[stub] UpdateHud.updateControls ", vehiclePrefab->name());
}

}  // namespace game
