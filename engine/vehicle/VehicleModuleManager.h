#pragma once
// Holds the vehicle's modules (a trailer hitch on a towing vehicle, a trailer module on a trailer) and steps them
// at each fixed step.
#include <optional>

#include "engine/vehicle/TrailerHitchModule.h"
#include "engine/vehicle/TrailerModule.h"
#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

class VehicleModuleManager : public VehicleSubsystem {
public:
    VehicleModuleManager() : VehicleSubsystem(VehicleSubsystemKind::ModuleManager) {}

    std::optional<TrailerHitchModule> hitch;
    std::optional<TrailerModule> trailer;

    void initialize();
    void step(VehicleController& self);
};

}  // namespace engine
