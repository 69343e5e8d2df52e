#pragma once
// A door of the truck. Only the open rotation that rigging sets exists so far.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class sistemaPortas : public engine::Component {
public:
    engine::Vec3 rotacAberto;  // Euler angles, degrees
};

}  // namespace game
