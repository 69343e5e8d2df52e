#pragma once
// Tyre smoke: a particle system at each wheel that plays while the wheel slips.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

class ParticleSystem;
class WheelController;

class VehicleEffects : public VehicleSubsystem {
public:
    VehicleEffects() : VehicleSubsystem(VehicleSubsystemKind::Effects) {}

    struct TyreSmoke {
        Ref<WheelController> wheel;
        Ref<ParticleSystem> smoke;
    };
    std::vector<TyreSmoke> tyreSmoke;

    // Every frame: smoke on where a wheel slips, off elsewhere (all off while the sub-system is off).
    void update() const;
};

}  // namespace engine
