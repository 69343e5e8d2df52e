#pragma once
// A marker that can sit on a scene object; it has no behaviour.
#include "engine/core/Component.h"

namespace game {

class CriptografarFBX : public engine::Component {};

}  // namespace game
