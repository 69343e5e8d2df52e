/*
 * Turns road speed and engine load into a burn rate, takes that from the tank each physics step
 * and stops the engine when nothing is left. awake has to find the vehicle controller: without one
 * a step does nothing, the pop-up update included. The burn and both ways of refuelling go through
 * setAmount_, which keeps the level within the tank.
 */
#include "game/freight/Gasolina.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "game/presentation/HUDGame.h"

namespace game {

using engine::math::clamp;

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kFullSpeedKmh = 120;
constexpr float kIdleBelowKmh = 2;  // below it the load factor does not apply
constexpr float kLoadFactor = 0.8f;
constexpr float kMaxLPer100km = 99.9f;
constexpr float kAdsLitres = 10;
}  // namespace

void Gasolina::awake() {
    vehicle_ = getComponent<engine::VehicleController>();
    hud_ = scene().findObjectOfType<HUDGame>(true);
    // Starts equal to the level, so a tank that is already empty here does not raise onOutOfFuel.
    prevAmount = amount;
}

// With the default fields, 60 km/h and load 0.5: the speed factor is 0.5, the base 4 + 0.5 * 51 =
// 29.5, times 3 is 88.5, times 1.4 is 123.9 litres per hour.
float Gasolina::consumptionAt(float speedKmh, float load) const {
    if (speedKmh < kIdleBelowKmh) return consumptionMultiplier * idleConsumption;
    const float speedFactor = clamp(speedKmh / kFullSpeedKmh, 0.0f, 1.0f);
    return consumptionMultiplier * (idleConsumption + speedFactor * (maxConsumptionPerHour - idleConsumption)) *
           (1 + kLoadFactor * clamp(load, 0.0f, 1.0f));
}

void Gasolina::fixedUpdate() {
    engine::VehicleController* vh = vehicle_.get();
    if (!vh) return;
    currentSpeed = vh->speed() * kMsToKmh;
    engineRunning = vh->engineRunning();
    generatedPower = std::abs(vh->enginePowerKw());
    maxPower = vh->powertrain().engine.maxPowerKw();
    if (engineRunning) {
        // A maximum power of 0 or less counts as no load.
        const float load = maxPower > 0 ? clamp(generatedPower / maxPower, 0.0f, 1.0f) : 0;
        consumptionPerHour = consumptionAt(currentSpeed, load);
        // The rate is per hour and the step in seconds, hence 3600.
        setAmount_(amount - engine().time().fixedDeltaTime * consumptionPerHour / 3600);
        if (amount <= 0 && vh->engineRunning()) {
            vh->stopEngine();
            engineRunning = false;
            engine::Log::info("Sem combustível.");
        }
        // The guard avoids dividing by zero at standstill. 123.9 litres per hour at 60 km/h would
        // be 206.5, shown as 99.9.
        consumptionLPer100km =
            currentSpeed > 0 ? clamp(consumptionPerHour * 100 / currentSpeed, 0.0f, kMaxLPer100km) : 0;
    } else {
        consumptionPerHour = 0;
        consumptionLPer100km = 0;
    }
    // Comparing with the previous step's level raises the event once, on the step that empties the
    // tank; refuelling makes it possible again.
    if (amount <= 0 && prevAmount > 0) onOutOfFuel.invoke();
    if (HUDGame* hud = hud_.get(); hud && hud->withoutfuelPopUp) hud->withoutfuelPopUp->setActive(amount <= 0);
    prevAmount = amount;
}

void Gasolina::StopEngine() {
    if (engine::VehicleController* vh = vehicle_.get()) vh->stopEngine();
    engineRunning = false;
}

void Gasolina::StartEngine() {
    engine::VehicleController* vh = vehicle_.get();
    if (amount <= 0 || !vh) return;
    vh->startEngine();
    engineRunning = true;
}

void Gasolina::Refuel(float liters) { setAmount_(amount + liters); }

void Gasolina::refuelAds() { setAmount_(amount + kAdsLitres); }

float Gasolina::FuelPercentage() const { return capacity != 0 ? clamp(amount / capacity, 0.0f, 1.0f) : 0; }

void Gasolina::setAmount_(float litres) {
    if (!std::isfinite(litres) || !std::isfinite(capacity)) return;
    amount = clamp(litres, 0.0f, capacity);
}

}  // namespace game
