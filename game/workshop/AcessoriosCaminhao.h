#pragma once
// The truck's installed accessories. Rigging only attaches it so far.
#include "engine/core/Component.h"

namespace game {

class AcessoriosCaminhao : public engine::Component {};

}  // namespace game
