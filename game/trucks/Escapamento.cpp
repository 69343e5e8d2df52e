/*
 * Eases the pipe each frame towards a noisy tilt around the rest rotation that start captures.
 * Every target is built from that rest rotation, not from the current one, so the shake cannot
 * drift. With the engine off, update returns early and the pipe keeps its last tilt.
 */
#include "game/trucks/Escapamento.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/trucks/Noise01.h"

namespace game {

void Escapamento::start() {
    if (!vehicle) vehicle = gameObject().getComponentInParent<engine::VehicleController>(true);
    if (escapamento) rotacaoInicial = escapamento->transform().localRotation();
}

float Escapamento::amplitude(float speed) const {
    const float s = std::clamp(speed / velocidadeMaxima, 0.0f, 1.0f);
    return intensidadeBase + (intensidadeMinima - intensidadeBase) * s;
}

float Escapamento::rpmFactor(float rpm) { return std::clamp(rpm / 6000.0f, 0.0f, 1.0f); }

void Escapamento::update() {
    if (!vehicle || !escapamento || !vehicle->engineRunning()) return;
    const float r = rpmFactor(vehicle->engineRpm());
    const engine::Rigidbody* body = vehicle->body();
    const float speed = body ? body->velocity().length() : vehicle->speed();
    // Noise less 0.5 spans -0.5..0.5, so doubling lets each axis peak at amplitude times r: with
    // the defaults, 15 m/s and 3000 rpm give at most 0.175 * 0.5 = 0.0875 degrees.
    const float a = amplitude(speed) * r * 2;
    const float t = float(engine().time().time) * frequencia;
    const engine::Vec3 shake{(noise01(t, 0) - 0.5f) * a, (noise01(0, t) - 0.5f) * a,
                             (noise01(t, float(engine().time().time) * 0.5f) - 0.5f) * a};
    const engine::Quat target = rotacaoInicial * engine::Quat::euler(shake);
    // Held to 1 so that a long frame (over 0.125 s at the default 8) lands on the target instead
    // of overshooting.
    const float k = std::clamp(engine().time().deltaTime * suavizacao, 0.0f, 1.0f);
    engine::Transform& pipe = escapamento->transform();
    pipe.setLocalRotation(engine::Quat::slerp(pipe.localRotation(), target, k));
}

}  // namespace game
