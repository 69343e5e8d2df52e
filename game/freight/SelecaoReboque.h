#pragma once
// The trailer selector (one in the scene): puts one rigged copy of a trailer template in the world at a time,
// for a job (at `spawnPosScene`, which the job zones move) and for browsing the catalogue (at `SpawnPos`).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehiclePreset.h"

namespace game {

class HUDFretes;
class LoadReboque;

class SelecaoReboque : public engine::Component {
public:
    int32_t currentIndex = 0;
    engine::Ref<engine::GameObject> spawnPosScene;
    engine::Ref<engine::GameObject> trailerInstance;
    // The trailer catalogue, whose `listReboques` holds the templates.
    engine::Ref<LoadReboque> loadReboque;
    engine::Ref<engine::GameObject> SpawnPos;
    engine::Ref<HUDFretes> hudF;
    // Handed to the trailer rigging.
    engine::VehiclePreset vehicleType;

    // A rigged copy of template `index` at `spawnPos`, named like the template; the previous copy and the cargo
    // cards go. An index outside the catalogue is refused with a log line.
    void SpawnTrailerInstance(int index, engine::GameObject* spawnPos);
    void spawnarCargaTrabalho(int index, engine::GameObject* spawnReboquePos);
    // Browsing, wrapping at both ends; nothing without templates.
    void NextVehicle();
    void PreviousVehicle();

    bool aceitaIndice(int index) const;

private:
    int quantidade() const;
};

}  // namespace game
