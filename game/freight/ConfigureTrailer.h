#pragma once
// Rigs a trailer copy into a towed vehicle or a B-double. Only the entry the trailer selector calls exists so
// far; the rigging comes with the trailers.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehiclePreset.h"

namespace game {

class ConfigureTrailer : public engine::Component {
public:
    // Given by the selector before `addScriptInTrailer`.
    engine::VehiclePreset vhSetup;

    // Rigs the copy whose root is `vehicle`.
    void addScriptInTrailer(engine::GameObject& /*vehicle*/) {}
};

}  // namespace game
