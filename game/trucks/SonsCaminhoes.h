#pragma once
// The truck's replaced sound files. Rigging only attaches it so far.
#include "engine/core/Component.h"

namespace game {

class SonsCaminhoes : public engine::Component {};

}  // namespace game
