#pragma once
// The truck's steering rate (the steering's limit, degrees per second). The vehicle layer's value is the source
// of truth: each frame it is read back into `sensibilidade`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class SensibilidadeVolante : public engine::Component {
public:
    float sensibilidade = 45;
    engine::Ref<engine::VehicleController> vehicle;

    // The HUD steering slider's handler.
    void changeSensi(float value);
    void loadSet();
    void update() override;
};

}  // namespace game
