/*
 * Refills the kingpin's box list from scratch and looks up the vehicle on `trailer`; without a
 * body `vh` becomes empty.
 */
#include "game/freight/ReboqueConfig.h"

namespace game {

void ReboqueConfig::pegarComponents() {
    boxCollider.clear();
    for (engine::BoxCollider* b : gameObject().getComponentsInChildren<engine::BoxCollider>(true)) boxCollider.emplace_back(b);
    engine::GameObject* body = trailer.get();
    vh = body ? body->getComponent<engine::VehicleController>() : nullptr;
}

}  // namespace game
