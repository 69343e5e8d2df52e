/*
 * Draws uniform numbers from the object's generator, taking bounds in either order.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(gen_);
}

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Equal bounds consume no random draw.
    if (a == b) return a;
    return std::uniform_real_distribution<float>(a, b)(gen_);
}

}  // namespace engine
