#pragma once
// Removes from a scene map every object whose renderer uses a material whose name contains `nomeMaterial`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class MaterialDelet : public engine::Component {
public:
    engine::Ref<engine::GameObject> map;
    // Case-sensitive part of a material name. Empty does nothing: every name contains it.
    std::string nomeMaterial;

    void start() override;
};

}  // namespace game
