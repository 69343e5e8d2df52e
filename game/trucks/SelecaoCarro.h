#pragma once
// The dealership and drive controller. Only what the game shell calls exists so far: the selected index, the
// run's unlock flags, the current truck, the dealership refresh and the first drive; the dealership itself and
// the drive starts are built with the trucks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class HUDGame;

class SelecaoCarro : public engine::Component {
public:
    engine::Ref<HUDGame> hudGame;
    int indexVehicle = 0;
    std::vector<bool> isDesbloqueado;
    // The rigged copy that is shown or driven.
    engine::Ref<engine::GameObject> vehiclePrefab;

    void UpdateHUD();
    // The first drive of a new profile, hosted by the caller (profile creation).
    engine::Sequence InitializeTruckProfile();
};

}  // namespace game
