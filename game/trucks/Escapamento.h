#pragma once
// The exhaust pipe's shake while the engine runs: Perlin noise scaled by the engine rpm (full from 6000 rpm) and
// by an amplitude that falls from `intensidadeBase` at standstill to `intensidadeMinima` at `velocidadeMaxima`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

class Escapamento : public engine::Component {
public:
    engine::Ref<engine::GameObject> escapamento;
    // When not set at creation, the controller on this object or its parents.
    engine::Ref<engine::VehicleController> vehicle;
    float intensidadeBase = 0.3f;    // degrees at standstill
    float intensidadeMinima = 0.05f;  // degrees at velocidadeMaxima and above
    float velocidadeMaxima = 30;      // m/s
    float frequencia = 20;
    float suavizacao = 8;
    engine::Quat rotacaoInicial;

    void start() override;
    void update() override;
    // The shake's amplitude (degrees) at a speed in m/s.
    float amplitude(float speed) const;
    // The rpm factor r, 0..1.
    static float rpmFactor(float rpm);
};

}  // namespace game
