/*
 * Turns the icons to face the minimap camera's position, and does nothing while no camera is set.
 */
#include "game/freight/BillBoardIcones.h"

#include "engine/core/Transform.h"

namespace game {

void BillBoardIcones::GirarIcones() {
    if (!cameraMinimapa) return;
    engine::Vec3 alvo = cameraMinimapa->transform().position();
    for (const auto& icone : icones)
        if (icone) icone->transform().lookAt(alvo);
}

}  // namespace game
