#pragma once
// Built-in map switch. Only the map-1 entry that profile creation calls exists so far; the map switch itself
// (maps, lanes, GPS hand-over) is built with the world.
#include "engine/core/Component.h"

namespace game {

class NewMapActivate : public engine::Component {
public:
    bool isMap1 = false;
    bool isMap2 = false;

    void ativarMap1();
};

}  // namespace game
