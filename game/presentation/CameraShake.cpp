/*
 * After the frame's updates, moves by smoothed damping and turns by a partial slerp towards the
 * target's rotation plus tilt.
 */
#include "game/presentation/CameraShake.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kTurnRate = 5;  // weight of the rotation's approach per second
}  // namespace

void CameraShake::lateUpdate() {
    if (!alvo) return;
    const float dt = engine().time().deltaTime;
    engine::Transform& t = transform();
    const engine::Transform& target = alvo->transform();
    t.setPosition(engine::math::smoothDamp(t.position(), target.transformPoint(offset), velocidadeAtual, suavidade,
                                           dt));
    float roll = 0;
    if (rb) {
        const engine::Vec3 v = rb->velocity();
        if (dt > 0) pitch_ = -(v.z - ultimaVelocidade.z) / dt * intensidadePitch;
        // Stored after the pitch is computed, which needs the previous frame's value.
        ultimaVelocidade = v;
        // Radians to degrees with the sign flipped: 0.1 rad/s of yaw rolls about -5.7 degrees.
        roll = intensidadeRoll * rb->angularVelocity().y * -kRadiansToDegrees;
    }
    const engine::Quat aim = target.rotation() * engine::Quat::euler(pitch_, 0, roll);
    // A 0.02 s frame covers a tenth of the remaining turn; from 0.2 s the clamp makes it whole.
    t.setRotation(engine::Quat::slerp(t.rotation(), aim, std::clamp(dt * kTurnRate, 0.0f, 1.0f)));
}

}  // namespace game
