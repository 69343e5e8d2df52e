#pragma once
// A marker without fields or behaviour.
#include "engine/core/Component.h"

namespace game {

class VehicleCheck : public engine::Component {};

}  // namespace game
