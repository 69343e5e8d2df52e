#pragma once
// Rigging stops with this when one of the required wheels "FL", "FR", "RL", "RR" is missing from the model.
#include <string>

#include "engine/core/TracedError.h"

namespace game {

class MissingWheelError : public engine::TracedError {
public:
    using engine::TracedError::TracedError;
};

}  // namespace game
