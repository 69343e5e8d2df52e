#pragma once
// The dealership and drive controller. Only what the game shell calls exists so far: the selected index, the
// run's unlock flags, the current truck, the dealership refresh (name, picture and price) and the first drive; the dealership itself and
// the drive starts are built with the trucks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/platform/NumberFormat.h"
#include "engine/vehicle/VehiclePreset.h"

namespace game {

class HUDGame;
class ModSystem;
class PenteNaTurbina;

class SelecaoCarro : public engine::Component {
public:
    engine::Ref<HUDGame> hudGame;
    engine::Ref<ModSystem> mod;
    engine::Ref<PenteNaTurbina> pente;
    // Handed to rigging for every copy.
    engine::VehiclePreset vehicleType;
    int indexVehicle = 0;
    std::vector<bool> isDesbloqueado;
    // The dealership display spot.
    engine::Ref<engine::GameObject> spawnPosition;
    // The rigged copy that is shown or driven.
    engine::Ref<engine::GameObject> vehiclePrefab;
    // The headlight flare template (kept inactive) handed to rigging.
    engine::Ref<engine::GameObject> lensFlare;

    void UpdateHUD();
    // Replaces the current truck by a copy of catalogue entry `index` placed at `spawnPosition`, named exactly
    // like its template. The old copy goes at the end of the frame.
    void instanceVehicle(int index, engine::GameObject* spawnPosition);
    // The first drive of a new profile, hosted by the caller (profile creation).
    engine::Sequence InitializeTruckProfile();

private:
    // Formats prices.
    engine::NumberFormat brl_ = engine::NumberFormat::ptBR();
};

}  // namespace game
