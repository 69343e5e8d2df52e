/*
 * Destroys the tow pop-up object it is given; null is ignored.
 */
#include "game/freight/HudGuincho.h"

#include "engine/core/Scene.h"

namespace game {

void HudGuincho::destroyPopUp(engine::GameObject* menu) {
    if (menu) scene().destroy(menu);
}

}  // namespace game
