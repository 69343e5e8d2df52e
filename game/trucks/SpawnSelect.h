#pragma once
// The spawn-point chooser of the drive starts. Only the type the dealership holds exists so far.
#include "engine/core/Component.h"

namespace game {

class SpawnSelect : public engine::Component {};

}  // namespace game
