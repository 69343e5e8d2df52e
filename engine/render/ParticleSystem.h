#pragma once
// A small particle system for smoke and the like: while playing it emits `rateOverTime` particles a second
// from its object's position, moving along the object's +Z with a random spread; each lives `startLifetime`
// seconds, grows and fades. Particles are simulated in world space every frame, headless or not; the back end
// draws them as camera-facing quads with its material slot 0.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;       // seconds
        float lifetime = 1;  // seconds
        float size = 1;      // metres
        Color color;
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;         // seconds of one loop
    float startLifetime = 2;    // seconds
    float startSpeed = 1;       // metres per second
    float startSize = 0.5f;     // metres
    float endSizeFactor = 2;    // size at end of life, times the start size
    Color startColor{1, 1, 1, 0.6f};
    float spread = 0.3f;        // random velocity added, as a fraction of startSpeed
    Vec3 gravity{0, 0.5f, 0};   // metres per second squared (smoke rises)
    int maxParticles = 200;
    Vec3 emitBox;               // metres: particles start anywhere in this box, centred on the object, world axes
    float velocityStretch = 0;  // seconds: above 0 a particle is drawn as a streak this much of its travel long
    Emission emission;

    void play();
    // Stops emitting; live particles fade out unless `clear` is set.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    void clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the simulation by `dt` seconds (called every frame by update).
    void simulate(float dt);

    // Plays now if playOnAwake is set (in start, so the creating code can still change it).
    void start() override;
    void update() override;

private:
    float random01();
    void emit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitCarry_ = 0;
    float playTime_ = 0;
    uint32_t seed_ = 0x2545f491u;
};

}  // namespace engine
