#pragma once
// Rigging: turns a copy of a truck template into a drivable truck from its object names alone. The dealership
// adds it to the root of every copy, sets `vhSetup` and `prefabLensFlareFarol`, switches the copy on and calls
// addScriptInVehicle in a guard that logs a failure. Everything runs in that call; the save file is applied
// 0.3 seconds later by the truck's Data.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/LightsManager.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePreset.h"

namespace game {

class FaroisLensFlare;
class VehicleParts;

class ConfigureMod : public engine::Component {
private:
    // Every object of the copy, taken before the vehicle set-up, so objects the set-up makes are not in it.
    std::vector<engine::Ref<engine::GameObject>> componentsVehicle;
    engine::Ref<engine::GameObject> FL, FR, RL, RR, FL1, FR1, RL1, RR1;

public:
    engine::Ref<engine::GameObject> prefabLensFlareFarol;
    std::shared_ptr<engine::Material> cor;
    std::shared_ptr<engine::Material> vidro;
    bool modConfigurado = false;
    engine::VehiclePreset vhSetup;
    // Handed to the copy's save component, which keeps no file when its own would be this one.
    std::string clothesFileName;

    static constexpr float kSpringMaxForce = 140000;  // newtons
    static constexpr float kSteeringWheelRatio = -5;

    // Does nothing to a copy that already carries a vehicle controller or set-up. Throws MissingWheelError,
    // after the set-up, when a required wheel is missing.
    void addScriptInVehicle(engine::GameObject& vehicle);
    // The second half of rigging, from the camera pivot on; called by addScriptInVehicle.
    void ajustarFisica(engine::GameObject& truck);

    static engine::GameObject* FindDeepChild(engine::GameObject& parent, std::string_view name);
    // Sets the enabled state of the mesh renderer of `name` (as FindDeepChild finds it) and returns it.
    static engine::MeshRenderer* DesativarRender(engine::GameObject& parent, std::string_view name, bool active);

    void ConfigurarLuzes(engine::VehicleController* vh, engine::GameObject& truck, FaroisLensFlare* faroisLens);
    // A switched-off point light on `pivot` in a new record of group `destino` of `luzes`; returns the record.
    static engine::LightSourcePtr CriarPointLight(engine::GameObject* pivot, engine::Color cor, float intensidade,
                                                  float alcance, engine::LightsManager* luzes,
                                                  engine::LightGroup destino);
    static void CriarFarolSpot(engine::GameObject* t, engine::VehicleController* vh, FaroisLensFlare* faroisLens,
                               engine::GameObject* prefabLensFlareFarol);
    void configurarPortas();

    // Nothing in the game calls these two.
    static engine::MeshCollider* DesativarMeshCollider(engine::GameObject& parent, std::string_view name, bool trigger);
    static void aplicarPerformancePadrao(engine::VehicleController& vh);

private:
    void findWheels(engine::GameObject& vehicle, VehicleParts& parts);
    void addColliders();
    std::vector<engine::Ref<engine::GameObject>> wheelsFound() const;
    void applyChain(VehicleParts& parts);
    // The error text naming the required wheels the model lacks.
    std::string missingWheels(const engine::GameObject& truck) const;
    void giveWheels(engine::GameObject& truck);
    void writeVehicleValues(engine::VehicleController& vh) const;
    void rigSteeringWheel(VehicleParts& parts, engine::GameObject& truck, engine::VehicleController* vh) const;
    void paint(VehicleParts& parts, engine::GameObject& truck);
    void enterExit(VehicleParts& parts, engine::GameObject& truck);
    void hitchOrCargo(VehicleParts& parts, engine::GameObject& truck, engine::VehicleController* vh);
};

}  // namespace game
