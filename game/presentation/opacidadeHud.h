#pragma once
// A marker the scene carries; it has no fields and does nothing.
#include "engine/core/Component.h"

namespace game {

class opacidadeHud : public engine::Component {};

}  // namespace game
