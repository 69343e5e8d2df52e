#pragma once
// The engine's Perlin noise held to 0..1 (it may stray slightly past), for shakes centred on 0.5.
#include <algorithm>

#include "engine/core/Math.h"

namespace game {

inline float noise01(float x, float y) { return std::clamp(engine::math::perlinNoise(x, y), 0.0f, 1.0f); }

}  // namespace game
