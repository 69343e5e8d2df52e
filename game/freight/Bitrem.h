#pragma once
// A marker a scene may put on a B-double; no behaviour.
#include "engine/core/Component.h"

namespace game {

class Bitrem : public engine::Component {};

}  // namespace game
