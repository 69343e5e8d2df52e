#pragma once
// The fuel tank of a rigged truck, on its root next to the vehicle controller. Litres, litres per hour, km/h.
// Every physics step it burns fuel by road speed and engine load while the engine runs, stops the engine when
// the tank is empty, raises onOutOfFuel once per emptying and keeps the interface record's out-of-fuel pop-up
// shown exactly while the tank is empty. The per-truck save replaces `amount` after rigging.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class HUDGame;

class Gasolina : public engine::Component {
public:
    float amount = 50;
    float capacity = 50;
    float consumptionMultiplier = 3;
    float idleConsumption = 4;         // litres per hour before the multiplier
    float maxConsumptionPerHour = 55;  // at full speed factor, before the load factor and the multiplier
    bool engineRunning = true;
    float generatedPower = 0;  // kW, absolute
    float maxPower = 0;        // kW
    float currentSpeed = 0;
    float consumptionPerHour = 0;
    float consumptionLPer100km = 0;  // 0 to 99.9
    // Listeners are set in the scene; no code adds any.
    engine::Event<> onOutOfFuel;
    float prevAmount = 0;

    void awake() override;
    void fixedUpdate() override;

    void StopEngine();
    // Only with fuel in the tank.
    void StartEngine();
    void Refuel(float liters);
    // 10 litres more (the advertisement rewards).
    void refuelAds();
    float FuelPercentage() const;
    bool HasFuel() const { return amount > 0; }

    // The litres per hour the model burns at a speed and load (0..1), with the engine running.
    float consumptionAt(float speedKmh, float load) const;

private:
    // Clamped to 0..capacity; a change that would make the tank not finite is ignored, so no NaN reaches the
    // truck's save file.
    void setAmount_(float litres);

    engine::Ref<engine::VehicleController> vehicle_;
    engine::Ref<HUDGame> hud_;
};

}  // namespace game
