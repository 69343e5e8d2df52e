#pragma once
// The HUD binding: points the one set of HUD and workshop controls at the truck shown or driven, and refreshes
// the driving HUD every frame. Each binding adds listeners and none is removed; a listener whose component went
// with an earlier truck no longer acts, so only the live truck's bindings take effect. The bound truck's
// components are weak handles: a destroyed one counts as absent.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class Zeptar_ExampleScript;
class camera;
class HUDGame;
class HUDOficina;
class HUDFretes;
class Gasolina;
class SensibilidadeVolante;
class PenteNaTurbina;
class VehicleParts;

class UpdateHud : public engine::Component {
public:
    engine::Ref<Zeptar_ExampleScript> pinturaCaminhao;
    engine::Ref<Zeptar_ExampleScript> pinturaVidro;
    engine::Ref<camera> cam;
    engine::Ref<HUDGame> hud;
    engine::Ref<HUDOficina> hudOf;
    engine::Ref<HUDFretes> hudf;
    engine::Ref<engine::VehicleController> vh;
    engine::Ref<Gasolina> gas;
    engine::Ref<SensibilidadeVolante> sensibilidadeVolante;
    engine::Ref<PenteNaTurbina> pente;

    static constexpr float razaoVolante = 5;  // steering-wheel turns per steering angle

    void update() override;

    // Binds the controls to the truck `vehiclePrefab`; nothing happens without one.
    void updateControls(engine::GameObject* vehiclePrefab);
    // Flips the bound truck's steering-wheel turn direction; nothing when `vehicle` is missing or destroyed.
    void alterarVolante(engine::GameObject* vehicle);
    void openPivotMenu();

private:
    void bindPaint(engine::GameObject& truck);
    void bindParts(engine::GameObject& truck, const VehicleParts& parts);
    void bindDoors(const VehicleParts& parts);
    void bindHitchOrCargo(engine::GameObject& truck, const VehicleParts& parts);
    void bindSuspension(engine::GameObject& truck);
    void bindSteering(engine::GameObject& truck, const VehicleParts& parts);
    void bindWindows(engine::GameObject& truck);
};

}  // namespace game
