/*
 * At start, destroys the map objects whose renderers use a material with a matching name; inactive
 * ones are not searched.
 */
#include "game/mods/MaterialDelet.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace game {

void MaterialDelet::start() {
    if (!map || nomeMaterial.empty()) return;
    for (auto* renderer : map->getComponentsInChildren<engine::Renderer>(false)) {
        for (const auto& material : renderer->sharedMaterials()) {
            if (!material || material->name.find(nomeMaterial) == std::string::npos) continue;
            scene().destroy(&renderer->gameObject());
            // One match is enough; going on could destroy the same object twice.
            break;
        }
    }
}

}  // namespace game
