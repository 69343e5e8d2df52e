#include "game/trucks/SelecaoCarro.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/mods/ModSystem.h"

namespace game {

void SelecaoCarro::UpdateHUD() {
    // Stand-in until the dealership panel lands.
    engine::Log::info("[stub] SelecaoCarro.UpdateHUD");
}

void SelecaoCarro::instanceVehicle(int index, engine::GameObject* spawn) {
    if (!mod || index < 0 || size_t(index) >= mod->listVehicles.size()) return;
    auto* modelo = mod->listVehicles[size_t(index)].get();
    if (!modelo) return;
    if (vehiclePrefab) scene().destroy(vehiclePrefab.get());
    engine::Pose pose;
    if (spawn) pose = {spawn->transform().position(), spawn->transform().rotation()};
    auto* copy = scene().instantiate(*modelo, pose);
    // The name keys the truck's save file.
    copy->setName(modelo->name());
    copy->setActive(true);
    vehiclePrefab = copy;
}

engine::Sequence SelecaoCarro::InitializeTruckProfile() {
    // Stand-in until the drive starts land: only marks that the first drive began.
    engine::Log::info("[stub] SelecaoCarro.InitializeTruckProfile");
    co_return;
}

}  // namespace game
