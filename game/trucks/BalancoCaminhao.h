#pragma once
// The truck's sway setting (the wheels' spring force). Rigging only attaches it so far.
#include "engine/core/Component.h"

namespace game {

class BalancoCaminhao : public engine::Component {};

}  // namespace game
