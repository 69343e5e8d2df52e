#pragma once
// Route costs: squared world distances summed along a route, in 64-bit integers that saturate instead of
// wrapping, so that far-apart nodes never turn a long road into a cheap one.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace game {

// The gCost of a node no search has reached yet.
constexpr int64_t kUnreachedCost = std::numeric_limits<int64_t>::max();
// Every real cost stays below the "not reached" mark, so a very long road still counts as reached.
constexpr int64_t kMaxRouteCost = kUnreachedCost - 1;

// a + b clamped to [INT64_MIN, kMaxRouteCost].
constexpr int64_t addCost(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b < 0 ? std::numeric_limits<int64_t>::min() : kMaxRouteCost;
    return sum < kMaxRouteCost ? sum : kMaxRouteCost;
}

// Squared distance between two positions, in single precision, truncated towards zero; saturates at
// kMaxRouteCost (also for a distance that is not a number).
inline int64_t squaredDistanceCost(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;  // single precision on purpose
    constexpr float kTwoTo63 = 9223372036854775808.0f;
    if (!(sqr < kTwoTo63)) return kMaxRouteCost;
    return std::min(static_cast<int64_t>(sqr), kMaxRouteCost);
}

}  // namespace game
