/*
 * Builds the two stock presets, a towing truck and an engineless trailer, by overriding the
 * struct's defaults.
 */
#include "engine/vehicle/VehiclePreset.h"

namespace engine {

VehiclePreset VehiclePreset::heavyTruck() {
    VehiclePreset p;
    p.name = "HeavyTruck";
    p.mass = 8000;
    p.module.kind = VehicleModuleKind::TrailerHitch;
    p.module.pointOffset = {0, 1.3f, -1.6f};
    return p;
}

VehiclePreset VehiclePreset::semiTrailer() {
    VehiclePreset p;
    p.name = "SemiTrailer";
    p.mass = 6000;
    // Counted from the middle of the wheels, so the weight sits 2.5 m ahead of them.
    p.centerOfMass = {0, 0.8f, 2.5f};
    p.engine.present = false;
    p.axles.drive = VehicleAxles::None;
    p.axles.handbrake = VehicleAxles::All;
    p.hasExhaust = false;
    p.module.kind = VehicleModuleKind::Trailer;
    p.module.pointOffset = {0, 1.3f, 6.0f};
    return p;
}

}  // namespace engine
