#pragma once
// The truck's mass setting. Only the look-up that rigging calls and what the save file calls exist so far.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class SelecaoCarro;

class RigidbodyConfig : public engine::Component {
public:
    engine::Ref<SelecaoCarro> selecao;
    engine::Ref<engine::Rigidbody> rig;
    float rigValue = 0;  // kilograms

    // Finds the dealership by type; when it has a current truck, `rig` becomes this object's rigid body.
    void procurarScript();
    // Applies `rigValue` as the rigid body's mass.
    void loadMass() {}
};

}  // namespace game
