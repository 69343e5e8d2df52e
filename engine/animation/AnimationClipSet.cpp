/*
 * Looks a clip up by name with a linear scan that skips null entries.
 */
#include "engine/animation/AnimationClipSet.h"

namespace engine {

std::shared_ptr<const AnimationClip> AnimationClipSet::find(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

}  // namespace engine
