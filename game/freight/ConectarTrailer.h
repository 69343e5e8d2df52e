#pragma once
// The truck-side hitch on the fifth wheel (truck rigging adds it with a trigger sphere). A trailer kingpin (tagged
// "EngateReboque", with its ReboqueConfig) entering the sphere shows the coupling button and prepares a joint
// that holds the truck where it stands; the press pulls the trailer onto the fifth wheel and connects it; the
// button's next press, a delivery, a cancel or the tow unhitch through desconectarReboque.
//
// States: Free (no joint) -> InRange (joint prepared, truck held) -> Hitched -> Unhitched (joint gone, button
// shown). A held truck is let go when the kingpin leaves or its trailer goes; a hitched trailer destroyed or
// hidden undoes the hitch at the next physics step (no exit event comes for a collider destroyed in the sphere).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/freight/ReboqueConfig.h"

namespace game {

class ConectarTrailer : public engine::Component {
public:
    enum class State { Free, InRange, Hitched, Unhitched };

    engine::Ref<engine::VehicleController> caminhao;
    // The fifth wheel, whose transform the trailer's kingpin meets.
    engine::Ref<engine::GameObject> attachmentPoinTruck;
    // On the truck's object; none while no joint is prepared.
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Ref<engine::Rigidbody> rbTrailer;
    // Hitches and unhitches.
    engine::Ref<engine::Button> engate;
    // A trailer is hitched.
    bool engatado = false;
    // The kingpin last in range.
    engine::Ref<ReboqueConfig> rbConfigTrailer;

    static constexpr const char* kKingpinTag = "EngateReboque";

    void conectarReboque();
    // Unhitches; delivery, cancel and the tow call it. Touches the joint only when there is one.
    void desconectarReboque();
    void prepararJoint();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void fixedUpdate() override;

    State state() const { return state_; }

private:
    engine::GameObject* truckObject() const;
    bool kingpinInRange() const;
    bool trailerGone() const;
    // Whether the vehicle layer holds the truck and this trailer linked.
    bool layerLinked(const engine::VehicleController* trailer) const;
    void dropHeldJoint();
    void showButton(bool show);

    State state_ = State::Free;
    engine::Ref<engine::Collider> inRange_;
};

}  // namespace game
