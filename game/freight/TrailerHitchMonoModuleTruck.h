#pragma once
// A marker a scene may put on a truck with TrailerHitchMono; no behaviour.
#include "engine/core/Component.h"

namespace game {

class TrailerHitchMonoModuleTruck : public engine::Component {};

}  // namespace game
