#pragma once
// The seat belt flag; nothing reads it.
#include "engine/core/Component.h"

namespace game {

class CintoSegurancaCaminhao : public engine::Component {
public:
    bool cintoS = false;
};

}  // namespace game
