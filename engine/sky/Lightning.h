#pragma once
// Storm flashes drawn from a seeded random source: with strength s > 0 a flash comes every 2 to 10 / s seconds
// of game time and lasts 0.25 s with a brighter start; with strength 0 there are none and any flash ends.
#include <cstdint>

#include "engine/core/Random.h"

namespace engine {

class Lightning {
public:
    explicit Lightning(uint64_t seed = 1) : random_(seed) {}
    void reseed(uint64_t seed) { random_.seed(seed); }

    // Advances by `dt` seconds; the flash brightness now, 0..1.
    float step(float dt, float strength);
    float flash() const { return flash_; }
    int flashCount() const { return count_; }

private:
    static constexpr float kFlashSeconds = 0.25f;
    Random random_;
    float untilNext_ = -1;  // seconds; below zero: not drawn yet
    float flashAge_ = kFlashSeconds;
    float flash_ = 0;
    int count_ = 0;
};

}  // namespace engine
