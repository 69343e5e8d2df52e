#pragma once
// A workshop component without fields or behaviour.
#include "engine/core/Component.h"

namespace game {

class Save : public engine::Component {};

}  // namespace game
