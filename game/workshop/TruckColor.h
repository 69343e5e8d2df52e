#pragma once
// The body paint. Only the material copy that rigging makes exists so far.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class TruckColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> Chassis;
};

}  // namespace game
