/*
 * Goes through the renderers under a model, swaps each unusable material slot for a fresh material
 * and counts the swaps. The shader is looked up once, before any renderer is touched.
 */
#include "game/mods/AutoFixMaterials.h"

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace game {

namespace {
bool broken(const std::shared_ptr<engine::Material>& m) {
    return !m || !m->shader || m->shader->name() == engine::Shader::kError;
}
}  // namespace

int autoFixMaterials(engine::GameObject& modelRoot) {
    auto shader = engine::Shader::find(kRepairShader);
    if (!shader) return 0;
    int repaired = 0;
    for (auto* renderer : modelRoot.getComponentsInChildren<engine::Renderer>(true)) {
        auto slots = renderer->sharedMaterials();
        bool changed = false;
        for (auto& slot : slots) {
            if (!broken(slot)) continue;
            // One new material per repaired slot, so later paint changes stay on that slot.
            slot = std::make_shared<engine::Material>(shader);
            changed = true;
            ++repaired;
        }
        // `slots` is a local list, so replacements reach the renderer only through this call;
        // renderers with nothing to repair are not written.
        if (changed) renderer->setSharedMaterials(std::move(slots));
    }
    return repaired;
}

}  // namespace game
