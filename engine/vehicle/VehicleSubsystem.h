#pragma once
// Base of the parts a vehicle controller is made of. The controller holds them in a fixed list and hands each
// itself when it is first initialised; each then takes its enabled state and detail level from the controller's
// state settings for the current level of detail.
#include <array>

#include "engine/core/Ref.h"

namespace engine {

class VehicleController;

// The sub-systems in the order the controller lists them.
enum class VehicleSubsystemKind { Input, Sound, ModuleManager, Steering, Powertrain, Effects, Brakes, GroundDetection };
constexpr int kVehicleSubsystemCount = 8;

// What one sub-system does at one level of detail: whether it runs and how finely (0 the finest).
struct VehicleSubsystemState {
    bool enabled = true;
    int detailLevel = 0;
};

using VehicleLevelStates = std::array<VehicleSubsystemState, kVehicleSubsystemCount>;

class VehicleSubsystem {
public:
    explicit VehicleSubsystem(VehicleSubsystemKind kind) : kind_(kind) {}
    virtual ~VehicleSubsystem() = default;

    VehicleSubsystemKind kind() const { return kind_; }
    VehicleController* controller() const;
    void setController(VehicleController* controller);

    // The state settings' value for this sub-system.
    bool stateEnabled() const { return state_.enabled; }
    int detailLevel() const { return state_.detailLevel; }
    void loadState(const VehicleLevelStates& states) { state_ = states[static_cast<int>(kind_)]; }

    // Acting: switched on by the controller and allowed by the state settings.
    bool enabled() const { return enabled_ && state_.enabled; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    VehicleSubsystemKind kind_;
    Ref<VehicleController> controller_;
    VehicleSubsystemState state_;
    bool enabled_ = false;
};

}  // namespace engine
