#pragma once
// The menu background camera. Only the type the dealership holds exists so far.
#include "engine/core/Component.h"

namespace game {

class MenuCamera : public engine::Component {};

}  // namespace game
