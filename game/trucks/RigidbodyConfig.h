#pragma once
// The truck's mass setting (kg). Each frame the value is held to minValue..maxValue and written to the rigid
// body, so a slider value outside the range counts for one frame only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class SelecaoCarro;

class RigidbodyConfig : public engine::Component {
public:
    float rigValue = 4000;
    float minValue = 2000, maxValue = 10000;
    engine::Ref<SelecaoCarro> selecao;
    engine::Ref<engine::Rigidbody> rig;

    // Finds the dealership by type; when it has a current truck, `rig` becomes this object's rigid body.
    void procurarScript();
    // The workshop mass slider's handler: applied at once, held to the range from the next frame.
    void changeRig(float value);
    // Applies `rigValue` as the save has set it.
    void loadMass();
    void update() override;
};

}  // namespace game
