#pragma once
// The sound sub-system: the five sound components, each with its source on a child of the vehicle made at
// set-up. Every frame the components follow the vehicle; at a level of detail where the sub-system is off they
// are muted, never stopped or deactivated, so their sources stay findable.
#include "engine/vehicle/VehicleSoundSettings.h"
#include "engine/vehicle/VehicleSubsystem.h"

namespace engine {

class GameObject;

class VehicleSound : public VehicleSubsystem, public VehicleSoundSettings {
public:
    VehicleSound() : VehicleSubsystem(VehicleSubsystemKind::Sound) {}

    static constexpr const char* kEngineRunningName = "EngineRunningSound";
    static constexpr const char* kEngineStartStopName = "EngineStartStopSound";
    static constexpr const char* kEngineFanName = "EngineFanSound";
    static constexpr const char* kHornName = "HornSound";
    static constexpr const char* kReverseBeepName = "ReverseBeepSound";

    // Takes the preset's values and clips; sources made before stay and take the new first clips.
    void configure(const VehicleSoundSettings& settings);
    // One source per component with a clip.
    void makeSources(GameObject& vehicle);
    bool muted() const { return !enabled(); }

    void update(const VehicleController& vehicle, float dt);
};

}  // namespace engine
