#pragma once
// The glass paint. Only the material copy that rigging makes exists so far.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class VidroColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> Vidro;
};

}  // namespace game
