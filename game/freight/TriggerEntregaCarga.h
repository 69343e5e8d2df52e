#pragma once
// A delivery zone: the delivery point's own object, switched on and off with it. A vehicle that enters gets the
// deliver button, which then pays this zone's job; the last collider to enter decides which hitch a delivery
// undoes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class ConectarTrailer;
class Dinheiro;
class HUDFretes;
class LoadReboque;

class TriggerEntregaCarga : public engine::Component {
public:
    // One button for every delivery zone (bound by the zone that shows it).
    engine::Ref<engine::Button> btnEntrega;
    // The trailer catalogue, through which the trailer selector is reached.
    engine::Ref<LoadReboque> carga;
    engine::Ref<HUDFretes> hudF;
    // The truck hitch found below the last entering collider's root, or none.
    engine::Ref<ConectarTrailer> conectorReboque;
    engine::Ref<Dinheiro> dinheiro;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // The deliver button: pays the job value, removes the trailer or the cargo, unhitches and ends the job.
    void entregarCarga();

    // The key of the deliver button's binding; each zone that shows the button replaces the previous one's.
    static constexpr const char* kBinding = "TriggerEntregaCarga.entregarCarga";
};

}  // namespace game
