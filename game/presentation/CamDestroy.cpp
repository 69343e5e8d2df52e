/*
 * Climbs the parent links to the topmost object to log its name, and logs again as an error on
 * destruction.
 */
#include "game/presentation/CamDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void CamDestroy::awake() {
    const engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::Log::infoFrom(*this, "ROOT = ", root->name());
}

void CamDestroy::onDestroy() { engine::Log::errorFrom(*this, "CAMERA DESTRUÍDA"); }

}  // namespace game
