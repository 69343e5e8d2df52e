#pragma once
// The cloud layer's picture: tiling value noise summed over octaves (each twice the frequency and half the
// weight of the one before), normalised to 0..1 in every channel.
#include <cstdint>
#include <memory>

#include "engine/image/Texture.h"

namespace engine {

class CloudNoise {
public:
    // `size` texels square (at least 8), `octaves` at least 1. The same seed gives the same picture.
    static std::shared_ptr<Texture> make(int size, int octaves, uint32_t seed);
    // The noise itself at (x, y) in repeats of the picture, for tests and the picture above.
    static float sample(float x, float y, int octaves, uint32_t seed);
};

}  // namespace engine
