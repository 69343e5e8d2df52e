#pragma once
// The vehicle: its sub-systems in a fixed list (input, sound, module manager, steering, powertrain, effects,
// brakes, ground detection), stepped at each fixed step in that spirit: requests and inputs, steering, brakes,
// engine and gearbox, modules, ground contact. A periodic level-of-detail check sets each sub-system's state
// from the distance to the active camera.
//
// initialize() collects and loads the sub-systems on its first call only; every call then starts the
// level-of-detail check (replacing a running one), marks the controller initialised, raises vehicleInitialized,
// enables the sub-systems, raises vehicleEnabled, enables the reverse beep's state and claims the scene's
// devices (VehicleDevices) where it may. The controller's own start
// calls it; set-up code may call it before.
//
// Scripted mode, for tests of code that only reads the vehicle: the pinned values are reported and nothing is
// simulated by the controller (the wheels still carry the body).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleBrakes.h"
#include "engine/vehicle/VehicleEffects.h"
#include "engine/vehicle/VehicleGroundDetection.h"
#include "engine/vehicle/VehicleInput.h"
#include "engine/vehicle/VehicleModuleManager.h"
#include "engine/vehicle/VehiclePowertrain.h"
#include "engine/vehicle/VehiclePreset.h"
#include "engine/vehicle/VehicleSound.h"
#include "engine/vehicle/VehicleSteering.h"

namespace engine {

class Rigidbody;

class VehicleController : public Component {
public:
    VehicleController() = default;
    // A copy starts uninitialised; its sub-systems are handed to it at its own first initialisation.
    VehicleController(const VehicleController& other);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // Takes the preset's engine, gearbox, brake, steering, sound and level-of-detail values (the set-up calls it).
    void configure(const VehiclePreset& preset);

    void initialize();
    bool initialized() const { return initialized_; }
    Event<> vehicleInitialized;
    Event<> vehicleEnabled;

    VehicleInput& input() { return input_; }
    const VehicleInput& input() const { return input_; }
    VehicleSound& sound() { return sound_; }
    const VehicleSound& sound() const { return sound_; }
    VehicleModuleManager& modules() { return modules_; }
    VehicleSteering& steering() { return steering_; }
    VehiclePowertrain& powertrain() { return powertrain_; }
    const VehiclePowertrain& powertrain() const { return powertrain_; }
    CombustionEngine& combustionEngine() { return powertrain_.engine; }
    Transmission& transmission() { return powertrain_.transmission; }
    VehicleEffects& effects() { return effects_; }
    VehicleBrakes& brakes() { return brakes_; }
    VehicleGroundDetection& groundDetection() { return ground_; }
    // The list collected by the first initialisation (empty before).
    const std::vector<VehicleSubsystem*>& subsystems() const { return subsystems_; }
    int subsystemCount() const { return int(subsystems_.size()); }

    std::vector<WheelGroup>& wheelGroups() { return powertrain_.groups; }
    std::vector<WheelController*> wheels() const;
    Rigidbody* body() const;

    // What the game reads (pinned in scripted mode).
    bool engineRunning() const;
    bool ignition() const;
    float engineRpm() const;
    float enginePowerKw() const;
    int gearIndex() const;
    std::string gearName() const;
    bool inReverse() const { return gearIndex() < powertrain_.transmission.neutralIndex(); }
    // The body's speed in m/s, never negative.
    float speed() const;
    // Along the vehicle's forward axis, negative backwards.
    float forwardSpeed() const;
    // The braking the controller applied in the last step (0..1), which a linked trailer follows.
    float appliedBrake() const { return appliedBrake_; }
    float appliedHandbrake() const { return appliedHandbrake_; }

    struct ScriptedState {
        bool engineRunning = false;
        bool ignition = false;
        float rpm = 0;
        float powerKw = 0;
        int gearIndex = 1;
        std::string gearName = "N";
        float speed = 0;
    };
    void setScripted(const ScriptedState& state);
    // Start and stop the engine; in scripted mode they set the pinned running and ignition flags instead.
    void startEngine();
    void stopEngine();
    void clearScripted() { scripted_ = false; }
    bool scripted() const { return scripted_; }

    // Level of detail: 0 nearest. Checks run every lodCheckInterval seconds once initialised.
    int levelOfDetail() const { return level_; }
    void checkLevelOfDetail();
    int levelOfDetailChecks() const { return lodChecks_; }
    const VehicleLevelStates& levelStates(int level) const;

    bool reverseBeepEnabled() const { return sound_.reverseBeep.enabled; }

private:
    void takeRequests(float throttle);
    void readInputs(float& throttle, float& brake, float& handbrake) const;

    VehicleInput input_;
    VehicleSound sound_;
    VehicleModuleManager modules_;
    VehicleSteering steering_;
    VehiclePowertrain powertrain_;
    VehicleEffects effects_;
    VehicleBrakes brakes_;
    VehicleGroundDetection ground_;
    std::vector<VehicleSubsystem*> subsystems_;

    std::vector<float> lodDistances_{60, 200};
    std::vector<VehicleLevelStates> levelStates_{VehicleLevelStates{}};
    float lodInterval_ = 1.0f;
    int level_ = 0;
    int lodChecks_ = 0;

    bool initialized_ = false;
    bool scripted_ = false;
    ScriptedState pinned_;
    float appliedBrake_ = 0, appliedHandbrake_ = 0;
    mutable Ref<Rigidbody> body_;
};

}  // namespace engine
