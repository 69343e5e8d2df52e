#include "game/trucks/SelecaoCarro.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/mods/DadosCaminhao.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/trucks/ConfigureMod.h"
#include "game/trucks/PenteNaTurbina.h"

namespace game {

void SelecaoCarro::UpdateHUD() {
    // Only the name, picture and price so far; the buttons, save binding and camera come with the dealership.
    if (!mod || mod->listVehicles.empty()) return;
    HUDGame* hud = mod->hud.get();
    if (!hud) return;
    auto* dados = vehiclePrefab ? vehiclePrefab->getComponent<DadosCaminhao>() : nullptr;
    const bool carregados = mod->modsCarregados;
    if (hud->nomeCaminhao) {
        // Names come from mod files: shown as written.
        hud->nomeCaminhao->setPlainText(carregados && dados && !dados->nome.empty() ? dados->nome : "Genérico");
    }
    if (hud->imgTruck && dados) {
        hud->imgTruck->setSprite(dados->img);
        hud->imgTruck->setNativeSize();
    }
    if (hud->precoTXT) {
        hud->precoTXT->setPlainText(carregados && dados && dados->precoCaminhao > 0
                                        ? brl_.currency(dados->precoCaminhao)
                                        : "Valor Não Configurado");
    }
}

void SelecaoCarro::instanceVehicle(int index, engine::GameObject* spawn) {
    // A drive or a profile's starter pick may hold the index of a mod that is gone.
    if (!mod || index < 0 || size_t(index) >= mod->listVehicles.size()) {
        engine::Log::warning("instanceVehicle: índice ", index, " fora do catálogo de caminhões");
        return;
    }
    auto* modelo = mod->listVehicles[size_t(index)].get();
    if (!modelo) return;
    // The old copy lives to the end of the frame, while the new one is rigged.
    if (vehiclePrefab) scene().destroy(vehiclePrefab.get());
    engine::Pose pose;
    if (spawn) pose = {spawn->transform().position(), spawn->transform().rotation()};
    auto* copy = scene().instantiate(*modelo, pose);
    // The name keys the truck's save file.
    copy->setName(modelo->name());
    vehiclePrefab = copy;
    rig(*copy);
    if (pente) pente->vehicle = copy->getComponent<engine::VehicleController>();
}

// A failure leaves the half-rigged copy as the current truck.
void SelecaoCarro::rig(engine::GameObject& copy) const {
    auto* configure = copy.addComponent<ConfigureMod>();
    copy.setActive(true);
    configure->vhSetup = vehicleType;
    configure->prefabLensFlareFarol = lensFlare;
    try {
        configure->addScriptInVehicle(copy);
    } catch (...) {
        engine::Log::error("ERRO REAL: ", engine::describeException(std::current_exception()));
    }
}

engine::Sequence SelecaoCarro::InitializeTruckProfile() {
    // Stand-in until the drive starts land: only marks that the first drive began.
    engine::Log::info("[stub] SelecaoCarro.InitializeTruckProfile");
    co_return;
}

}  // namespace game
