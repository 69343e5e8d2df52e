/*
 * Drives one vehicle from its inputs. Each fixed step reads the inputs, takes the one-time
 * requests, and passes the results to steering, brakes, powertrain, modules and ground contact,
 * while each frame updates the steering wheel, effects and sound. A repeating distance check loads
 * the sub-systems' states when the level of detail changes. Scripted mode skips the fixed step and
 * makes most of the getters report pinned values.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleDevices.h"

namespace engine {

namespace {
const char* const kLodCheck = "VehicleLevelOfDetailCheck";
}

// The sub-system list is left out because it holds pointers into the original, as are the cached
// body and the scripted state. The level is copied, so the first initialisation loads the states
// of that level.
VehicleController::VehicleController(const VehicleController& o)
    : Component(o),
      vehicleInitialized(o.vehicleInitialized),
      vehicleEnabled(o.vehicleEnabled),
      input_(o.input_),
      sound_(o.sound_),
      modules_(o.modules_),
      steering_(o.steering_),
      powertrain_(o.powertrain_),
      effects_(o.effects_),
      brakes_(o.brakes_),
      ground_(o.ground_),
      lodDistances_(o.lodDistances_),
      levelStates_(o.levelStates_),
      lodInterval_(o.lodInterval_),
      level_(o.level_) {}

void VehicleController::awake() { input_.setClock(&engine().time()); }

void VehicleController::start() { initialize(); }

void VehicleController::configure(const VehiclePreset& p) {
    CombustionEngine& e = powertrain_.engine;
    e.configure(p.engine);
    powertrain_.transmission.configure(p.gearbox);
    brakes_.maxBrakeTorque = std::max(0.0f, p.brakes.maxBrakeTorque);
    brakes_.maxHandbrakeTorque = std::max(0.0f, p.brakes.maxHandbrakeTorque);
    steering_.setMaxSteerAngle(p.steering.maxSteerAngle);
    steering_.setSpeedLimit(p.steering.steerSpeedLimit);
    steering_.setSteeringWheelRatio(p.steering.steeringWheelRatio);
    steering_.columnAxis = p.steering.steeringColumnAxis;
    sound_.configure(p.sound);
    lodDistances_ = p.lodDistances;
    // At least one entry must exist, since levelStates clamps its index to the last one.
    levelStates_ = p.levelStates.empty() ? std::vector<VehicleLevelStates>{VehicleLevelStates{}} : p.levelStates;
    // A running check keeps its old period; the new one counts from the next initialize.
    lodInterval_ = std::max(0.05f, p.lodCheckInterval);
}

void VehicleController::initialize() {
    if (!initialized_) {
        subsystems_ = {&input_, &sound_, &modules_, &steering_, &powertrain_, &effects_, &brakes_, &ground_};
        // All sub-systems get their controller before the first one loads its state.
        for (VehicleSubsystem* s : subsystems_) s->setController(this);
        for (VehicleSubsystem* s : subsystems_) s->loadState(levelStates(level_));
        modules_.initialize();
    }
    // A second call replaces the running check instead of adding one.
    cancelInvoke(kLodCheck);
    invokeRepeating(kLodCheck, 0, lodInterval_, [this] { checkLevelOfDetail(); });
    initialized_ = true;
    vehicleInitialized.invoke();
    // Follows the component's own enabled flag, and comes after vehicleInitialized, so that
    // event's listeners run before this switch.
    for (VehicleSubsystem* s : subsystems_) s->setEnabled(enabled());
    vehicleEnabled.invoke();
    sound_.reverseBeep.enabled = true;
    VehicleDevices::claim(*this);
}

// Levels past the end use the last entry, so a single entry serves every distance.
const VehicleLevelStates& VehicleController::levelStates(int level) const {
    return levelStates_[size_t(std::clamp(level, 0, int(levelStates_.size()) - 1))];
}

void VehicleController::checkLevelOfDetail() {
    ++lodChecks_;
    int level = 0;
    if (Camera* cam = Camera::current(scene())) {
        float d = distance(cam->transform().position(), transform().position());
        // Counts the limits passed: with 60 and 200, a distance of 150 m gives level 1 and 250 m
        // gives 2, while exactly 60 m stays at 0. Without a camera the level is 0.
        for (float limit : lodDistances_) level += d > limit ? 1 : 0;
    }
    // States are loaded on a change of level only, so a sub-system switched by hand is not reset
    // at each check.
    if (level == level_) return;
    level_ = level;
    for (VehicleSubsystem* s : subsystems_) s->loadState(levelStates(level_));
}

// Found once and then kept until fixedUpdate drops it, so a replaced body is picked up at the next
// step. While there is none, each call searches again.
Rigidbody* VehicleController::body() const {
    if (Rigidbody* rb = body_.get()) return rb;
    body_ = getComponent<Rigidbody>();
    return body_.get();
}

std::vector<WheelController*> VehicleController::wheels() const {
    std::vector<WheelController*> out;
    for (const WheelGroup& g : powertrain_.groups)
        for (auto& w : g.wheels)
            if (WheelController* wc = w.get()) out.push_back(wc);
    return out;
}

// Throttle and brake depend on whether a reverse gear is in, so this reads the gear as it was
// before this step's shift requests.
void VehicleController::readInputs(float& throttle, float& brake, float& handbrake) const {
    bool reverse = powertrain_.transmission.inReverse();
    throttle = input_.enabled() ? input_.effectiveThrottle(reverse) : 0;
    brake = input_.enabled() ? input_.effectiveBrake(reverse) : 0;
    handbrake = input_.enabled() ? input_.handbrake() : 0;
    if (modules_.trailer) {
        // A trailer has no driver: it brakes with its towing vehicle (or the trailer ahead of it) and parks on its
        // handbrake alone.
        throttle = 0;
        VehicleController* ahead = modules_.trailer->towingVehicle();
        if (!ahead) ahead = modules_.trailer->towedBehind.get();
        // A trailer named as its own leader would follow its own last values for ever, so it parks
        // instead. The values read are from the leader's latest step, which is the previous one if
        // the leader runs after this trailer.
        if (ahead && ahead != this) {
            brake = ahead->appliedBrake();
            handbrake = ahead->appliedHandbrake();
        } else {
            brake = 0;
            handbrake = 1;
        }
    }
}

void VehicleController::takeRequests(float throttle) {
    CombustionEngine& e = powertrain_.engine;
    if (input_.startStop) {
        input_.startStop = false;
        // The ignition decides, not whether the engine turns: with the ignition on and the engine
        // not running, the first press switches off.
        if (e.ignition())
            e.stop();
        else
            e.start();
    }
    if (e.startOnThrottle && throttle > 0.1f && !e.ignition()) e.start();
    if (input_.shiftUp) powertrain_.transmission.shiftUp();
    if (input_.shiftDown) powertrain_.transmission.shiftDown();
    input_.shiftUp = input_.shiftDown = false;
}

// Requests come before the powertrain, so a new gear already counts in this step.
void VehicleController::fixedUpdate() {
    if (scripted_) return;
    float dt = engine().time().fixedDeltaTime;
    body_.reset();  // looked up once a step
    float throttle, brake, handbrake;
    readInputs(throttle, brake, handbrake);
    takeRequests(throttle);
    Rigidbody* rb = body();
    bool kinematic = rb && rb->isKinematic();
    auto& groups = powertrain_.groups;
    if (steering_.enabled()) steering_.step(dt, input_.enabled() ? input_.steering() : 0, groups);
    // Stored before the brakes' enabled flag is applied, so a trailer still brakes when this
    // vehicle's own brakes are disabled.
    appliedBrake_ = brake;
    appliedHandbrake_ = handbrake;
    // Disabled brakes still write zero, because a wheel would otherwise keep its last torque.
    brakes_.apply(brakes_.enabled() ? brake : 0, brakes_.enabled() ? handbrake : 0, groups);
    bool drive = powertrain_.enabled() && !kinematic;
    // A kinematic body is not driven, but the powertrain is still stepped.
    powertrain_.step(dt, throttle, brake, forwardSpeed(), drive);
    if (modules_.enabled()) modules_.step(*this);
    ground_.step(groups);
}

void VehicleController::update() {
    steering_.turnSteeringWheel();
    effects_.update();
    sound_.update(*this, engine().time().deltaTime);
}

bool VehicleController::engineRunning() const { return scripted_ ? pinned_.engineRunning : powertrain_.engine.running(); }
bool VehicleController::ignition() const { return scripted_ ? pinned_.ignition : powertrain_.engine.ignition(); }
float VehicleController::engineRpm() const { return scripted_ ? pinned_.rpm : powertrain_.engine.rpm(); }
float VehicleController::enginePowerKw() const { return scripted_ ? pinned_.powerKw : powertrain_.engine.powerKw(); }
int VehicleController::gearIndex() const { return scripted_ ? pinned_.gearIndex : powertrain_.transmission.gearIndex(); }

std::string VehicleController::gearName() const {
    return scripted_ ? pinned_.gearName : powertrain_.transmission.gearName();
}

// Sideways and vertical motion count too: sliding sideways at 5 m/s gives 5 here and 0 from
// forwardSpeed, which also ignores the pinned value.
float VehicleController::speed() const {
    if (scripted_) return std::max(0.0f, pinned_.speed);
    Rigidbody* rb = body();
    return rb ? rb->velocity().length() : 0;
}

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body();
    return rb ? dot(rb->velocity(), transform().forward()) : 0;
}

void VehicleController::startEngine() {
    if (scripted_)
        pinned_.engineRunning = pinned_.ignition = true;
    else
        powertrain_.engine.start();
}

void VehicleController::stopEngine() {
    if (scripted_)
        pinned_.engineRunning = pinned_.ignition = false;
    else
        powertrain_.engine.stop();
}

// The simulated engine and gearbox keep their state underneath, so clearScripted goes on from
// there. Until then the controller leaves the wheels with the torques it last wrote.
void VehicleController::setScripted(const ScriptedState& state) {
    scripted_ = true;
    pinned_ = state;
}

}  // namespace engine
