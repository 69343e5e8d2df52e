#pragma once
// The clips a model brought, on the model's root. Copies of the root share the clips.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationClipSet : public Component {
public:
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // The first clip of that name, or null.
    std::shared_ptr<const AnimationClip> find(const std::string& name) const;
};

}  // namespace engine
