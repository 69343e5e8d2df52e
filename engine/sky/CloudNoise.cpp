/*
 * Builds a seamless grey noise picture from hashed lattice values. make() calls sample() once per
 * texel, and sample() sums octaves of smoothly interpolated lattice noise. Nothing is stored
 * between calls, so the result depends on the arguments alone.
 */
#include "engine/sky/CloudNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kBasePeriod = 4;  // lattice cells per repeat at the first octave

// Adding the period before the second remainder handles negative cells: with period 4, -1 gives
// -1, then 3. The unsigned products wrap by design of the type, and the low 16 bits become 0..1.
float lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;  // the picture tiles
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u + uint32_t(period);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffffu) / 65535.0f;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

float valueNoise(float x, float y, int period, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed);
    float c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

}  // namespace

// Each period is a whole number of cells, so x = 0 and x = 1 meet without a seam. Dividing by the
// summed weights, 1 + 0.5 + 0.25 = 1.75 for three octaves, keeps the result in 0..1.
float CloudNoise::sample(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    int period = kBasePeriod;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        sum += weight * valueNoise(x * float(period), y * float(period), period, seed + uint32_t(o) * 31u);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    return sum / total;
}

std::shared_ptr<Texture> CloudNoise::make(int size, int octaves, uint32_t seed) {
    size = std::max(8, size);
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float v = sample(float(x) / float(size), float(y) / float(size), octaves, seed);
            auto b = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = b;
            p[3] = 255;
        }
    auto t = std::make_shared<Texture>();
    t->setPixels(size, size, std::move(rgba));
    t->setName("Cloud Noise");
    t->wrapMode = TextureWrap::Repeat;
    t->filterMode = TextureFilter::Bilinear;
    return t;
}

}  // namespace engine
