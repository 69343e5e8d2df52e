#pragma once
// The truck model loader and catalogue. Only the dealership preparation that profile creation calls exists so
// far; the loader itself is built with the mods.
#include "engine/core/Component.h"

namespace game {

class ModSystem : public engine::Component {
public:
    void ativarConcessionariaProfile();
};

}  // namespace game
