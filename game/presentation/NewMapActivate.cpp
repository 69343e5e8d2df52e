#include "game/presentation/NewMapActivate.h"

#include "engine/core/Log.h"

namespace game {

void NewMapActivate::ativarMap1() {
    // Stand-in: records the active map until the switch of the world lands.
    isMap1 = true;
    isMap2 = false;
    engine::Log::info("[stub] NewMapActivate.ativarMap1");
}

}  // namespace game
