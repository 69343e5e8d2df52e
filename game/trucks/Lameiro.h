#pragma once
// A mudflap's settings. It has no behaviour and no code adds it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Lameiro : public engine::Component {
public:
    float dureza = 10;
    float limiteAngularXMin = -20;  // degrees
    float limiteAngularXMax = 10;   // degrees
    float limiteLinearZ = 0.5f;
    float amortecimento = 5;
    engine::Ref<engine::Rigidbody> rbCaminhao;
    engine::Ref<engine::Transform> lameiroTransform;
    engine::Vec3 posicaoInicial;
    engine::Quat rotacaoInicial;
    engine::Ref<engine::Rigidbody> rbLameiro;

    void ConfigurarLameiro(engine::Transform*) {}
    void fixedUpdate() override {}
};

}  // namespace game
