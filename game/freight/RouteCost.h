#pragma once
// Route costs: squared world distances summed along a route, in 64-bit integers that saturate instead of
// wrapping, so that far-apart nodes never turn a long road into a cheap one.
#include <cstdint>
#include <limits>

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

}  // namespace game
