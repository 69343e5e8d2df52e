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
    // Replaces the current truck by a rigged copy of catalogue entry `index` placed at `spawnPosition`, named
    // exactly like its template, and hands its controller to `pente`. The old copy goes at the end of the frame.
    // An index outside the catalogue is logged and nothing is made.
    void instanceVehicle(int index, engine::GameObject* spawnPosition);
    // The first drive of a new profile, hosted by the caller (profile creation).
    engine::Sequence InitializeTruckProfile();

private:
    // Adds rigging to the copy, switches it on and rigs it in a guard that logs a failure.
    void rig(engine::GameObject& copy) const;

    // Formats prices.
    engine::NumberFormat brl_ = engine::NumberFormat::ptBR();
};

}  // namespace game
