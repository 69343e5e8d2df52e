#pragma once
// The per-truck save record and its file. Rigging attaches it first among the truck's own components and calls
// pegarScripts when it links them.
#include "engine/core/Component.h"

namespace game {

class Data : public engine::Component {
public:
    void pegarScripts();
};

}  // namespace game
