#include "game/trucks/SelecaoCarro.h"

#include "engine/core/Log.h"

namespace game {

void SelecaoCarro::UpdateHUD() {
    // Stand-in until the dealership panel lands.
    engine::Log::info("[stub] SelecaoCarro.UpdateHUD");
}

engine::Sequence SelecaoCarro::InitializeTruckProfile() {
    // Stand-in until the drive starts land: only marks that the first drive began.
    engine::Log::info("[stub] SelecaoCarro.InitializeTruckProfile");
    co_return;
}

}  // namespace game
