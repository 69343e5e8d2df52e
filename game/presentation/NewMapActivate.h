#pragma once
// Built-in map switch. Only the map-1 entry that profile creation calls exists so far; the map switch itself
// (maps, lanes, GPS hand-over) is built with the world.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ExemploGPS;

class NewMapActivate : public engine::Component {
public:
    engine::Ref<ExemploGPS> exemploGPS1;
    engine::Ref<ExemploGPS> exemploGPS2;
    bool isMap1 = false;
    bool isMap2 = false;

    void ativarMap1();
};

}  // namespace game
