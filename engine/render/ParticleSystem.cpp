/*
 * Moves, ages and removes particles, then emits new ones while playing. The order in simulate
 * matters: expired particles go first and make room under maxParticles, and a new one starts at
 * age zero and first moves in the next step. Stopping ends emission only, so live particles run on
 * unless cleared.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::start() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    if (!playing_) playTime_ = 0;
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitCarry_ = 0;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::update() { simulate(engine().time().deltaTime); }

// A xorshift generator, whose state must not be zero because zero maps to itself. The low 24 bits
// fit a float exactly and give 0 up to, but not including, 1.
float ParticleSystem::random01() {
    // Own generator so the smoke never disturbs the game's seeded random sequence.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ & 0xffffff) / float(0x1000000);
}

void ParticleSystem::emit() {
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = transform().position();
    if (emitBox != Vec3::zero())
        p.position += Vec3{(random01() - 0.5f) * emitBox.x, (random01() - 0.5f) * emitBox.y, (random01() - 0.5f) * emitBox.z};
    Vec3 jitter{random01() - 0.5f, random01() - 0.5f, random01() - 0.5f};
    // The jitter is within half a unit per axis, so the factor 2 makes spread 0.3 at speed 1 add
    // up to 0.3 either way.
    p.velocity = transform().forward() * startSpeed + jitter * (2 * spread * startSpeed);
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = p.age / p.lifetime;
        p.size = startSize * math::lerpUnclamped(1, endSizeFactor, math::clamp01(t));
        p.color.a = startColor.a * (1 - math::clamp01(t));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    if (!looping && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    if (!emission.enabled) return;
    // The fraction carries over between steps: 10 a second at 0.016 s adds 0.16, so the first
    // particle comes on the seventh step and leaves 0.12.
    emitCarry_ += std::max(0.0f, emission.rateOverTime) * dt;
    while (emitCarry_ >= 1) {
        emitCarry_ -= 1;
        // At the particle limit this adds nothing but the carry is still spent, so no burst
        // follows once there is room.
        emit();
    }
}

}  // namespace engine
