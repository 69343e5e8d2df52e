#pragma once
// Builds a vehicle on its own object from a preset and the wheel objects handed, in that order. run() adds:
// - the VehicleController, configured from the preset, with its wheel groups (axles: wheels at one longitudinal
//   position within the preset's tolerance, in the order of their first wheel; an odd wheel is a group alone;
//   the first steers fully, the others not) and a trailer hitch or trailer module;
// - a Rigidbody (an existing one is reused) with the preset's mass and centre of mass, and a BoxCollider fitted
//   to the model without its wheels when no solid collider lies below the object;
// - per wheel a WheelController on a new direct child named after the wheel with "_WheelController" appended,
//   at the wheel's position, its radius from the wheel's mesh (else the preset's);
// - with an exhaust in the preset, a stopped ParticleSystem on the first object "ExhaustSmokeSemi" below
//   (inactive ones included), or on a new one at the preset's exhaust point when the model has none;
// - per sound component with a clip, its spatial AudioSource on a new direct child named after the component;
// - a LightsManager with empty groups (rigging fills them; an existing one is kept);
// - the tag "Vehicle"; and, when switched on, a follow camera and an empty enter/exit marker at the driver door.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehiclePreset.h"

namespace engine {

class GameObject;
class VehicleController;

class VehicleSetup : public Component {
public:
    VehiclePreset preset;
    std::vector<Ref<GameObject>> wheels;
    bool addCamera = true;
    bool addEnterExitPoints = true;

    static constexpr const char* kWheelControllerSuffix = "_WheelController";
    static constexpr const char* kExhaustName = "ExhaustSmokeSemi";
    static constexpr const char* kEnterExitName = "EnterExitPoint";
    static constexpr const char* kCameraName = "VehicleCamera";
    static constexpr const char* kHitchPointName = "TrailerHitchPoint";
    static constexpr const char* kTrailerPointName = "TrailerAttachmentPoint";

    VehicleController* run();

private:
    void addBody(VehicleController& controller);
    void addWheels(VehicleController& controller);
    void groupWheels(VehicleController& controller, const std::vector<class WheelController*>& list);
    void addExhaust();
    void addModules(VehicleController& controller);
    void addOptions();
};

}  // namespace engine
