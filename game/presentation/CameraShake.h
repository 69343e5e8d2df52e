#pragma once
// A follow camera that tilts with the followed body: after every frame it springs towards `offset` in `alvo`'s
// frame, pitches with the body's forward acceleration and rolls with its yaw rate.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CameraShake : public engine::Component {
public:
    engine::Ref<engine::GameObject> alvo;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vec3 offset{0, 2, -5};  // metres, in alvo's local frame
    float suavidade = 0.1f;         // seconds: the position's smoothing time
    float intensidadePitch = 1;
    float intensidadeRoll = 1;

    void lateUpdate() override;

private:
    engine::Vec3 velocidadeAtual;   // the smoothing's running velocity
    engine::Vec3 ultimaVelocidade;  // the body's velocity in the previous frame, m/s
    // Kept for a frame whose time step is 0 or less, which has no acceleration to read.
    float pitch_ = 0;
};

}  // namespace game
