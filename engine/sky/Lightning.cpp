/*
 * Counts down a random wait, shortened by storm strength, and turns the time since the last strike
 * into a brightness.
 */
#include "engine/sky/Lightning.h"

#include <algorithm>

namespace engine {

float Lightning::step(float dt, float strength) {
    flashAge_ += dt;
    if (strength <= 0) {
        untilNext_ = -1;
        flashAge_ = kFlashSeconds;
    } else {
        if (untilNext_ < 0) untilNext_ = random_.range(2.0f, 10.0f) / strength;
        untilNext_ -= dt;
        if (untilNext_ <= 0) {
            untilNext_ = random_.range(2.0f, 10.0f) / strength;
            flashAge_ = 0;
            ++count_;
        }
    }
    // Two pulses: a bright stroke, then a weaker return.
    float t = flashAge_ / kFlashSeconds;
    // Full for 0.075 s, 0.2 until 0.125 s, then a jump to 0.6 that fades evenly to zero at 0.25 s.
    flash_ = t >= 1 ? 0.0f : t < 0.3f ? 1.0f : t < 0.5f ? 0.2f : 0.6f * (1 - t) / 0.5f;
    return flash_;
}

}  // namespace engine
