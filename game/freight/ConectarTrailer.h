#pragma once
// The truck-side hitch on the fifth wheel. Only the two references that rigging sets and the coupling button the
// HUD binding hands it exist so far.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class ConectarTrailer : public engine::Component {
public:
    engine::Ref<engine::VehicleController> caminhao;
    // The fifth wheel, whose transform the trailer's kingpin meets.
    engine::Ref<engine::GameObject> attachmentPoinTruck;
    // Hitches and unhitches.
    engine::Ref<engine::Button> engate;
    // A trailer is hitched.
    bool engatado = false;

    // Unhitches; delivery, cancel and the tow call it. Does nothing until the hitch lands.
    void desconectarReboque() {}
};

}  // namespace game
