/*
 * Computes each world texture pixel by pixel from its position alone, so the same size always
 * gives the same picture. surface() mixes two layers of wrapping noise into a brightness and turns
 * it into a ground colour with joints or lane marks, while jobIcon() tests each pixel against a
 * disc, a box and a band. Both write through put() into a picture made by blank(), and
 * worldPictures() pairs the results with their names.
 */
#include "tools/pictures/WorldPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools::pictures {

namespace {

// Value noise on a grid of `cells` per side that wraps, so the texture tiles.
float tileNoise(int x, int y, int size, int cells, uint32_t seed) {
    auto lattice = [&](int i, int j) {
        // Wrapping the grid index makes the last cell blend back into the first: with 8 cells over
        // 256 pixels, x = 255 lies in cell 7 and its right corner, 8, becomes 0.
        uint32_t h = uint32_t((i % cells + cells) % cells) * 73856093u ^ uint32_t((j % cells + cells) % cells) * 19349663u ^ seed;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float(h & 0xffff) / 65535.0f;
    };
    float fx = float(x) * float(cells) / float(size), fy = float(y) * float(cells) / float(size);
    int i = int(fx), j = int(fy);
    float u = fx - float(i), v = fy - float(j);
    // Eases the blend so it is level at the grid lines; straight blending would show them as
    // creases.
    u = u * u * (3 - 2 * u), v = v * v * (3 - 2 * v);
    float a = lattice(i, j), b = lattice(i + 1, j), c = lattice(i, j + 1), d = lattice(i + 1, j + 1);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

// Takes colours from 0 to 1 and overwrites the pixel as opaque. There is no bounds check, so x and
// y must lie inside the picture.
void put(engine::Picture& p, int x, int y, float r, float g, float b) {
    uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    px[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255);
    px[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255);
    px[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255);
    px[3] = 255;
}

engine::Picture blank(int w, int h) {
    engine::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    return p;
}

}  // namespace

engine::Picture surface(Surface which, int size) {
    engine::Picture p = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Broad patches plus finer grain; the weights add up to 1, so n stays within 0 to 1.
            float n = 0.6f * tileNoise(x, y, size, 8, 11) + 0.4f * tileNoise(x, y, size, 32, 23);
            if (which == Surface::Grass) {
                put(p, x, y, 0.22f + 0.12f * n, 0.42f + 0.16f * n, 0.16f + 0.06f * n);
            } else if (which == Surface::Concrete) {
                // Dark lines two pixels wide, at 0 and 128 of 256, make two slabs each way. The
                // size must be at least 2, or the remainder would be by zero.
                float joint = (x % (size / 2) < 2 || y % (size / 2) < 2) ? 0.82f : 1.0f;
                put(p, x, y, (0.55f + 0.1f * n) * joint, (0.55f + 0.1f * n) * joint, (0.53f + 0.1f * n) * joint);
            } else {
                float g = 0.20f + 0.08f * n;
                float u = float(x) / float(size);
                // White edge lines and a dashed yellow centre line (V runs along the road, 8 m per tile).
                bool edge = (u > 0.03f && u < 0.05f) || (u > 0.95f && u < 0.97f);
                // Half the tile's rows, so repeated tiles give dashes and gaps of equal length.
                bool centre = std::abs(u - 0.5f) < 0.012f && y < size / 2;
                if (edge)
                    put(p, x, y, 0.85f, 0.85f, 0.82f);
                else if (centre)
                    put(p, x, y, 0.90f, 0.75f, 0.15f);
                else
                    put(p, x, y, g, g, g + 0.01f);
            }
        }
    return p;
}

engine::Picture jobIcon(int size) {
    engine::Picture p = blank(size, size);
    const float c = float(size) / 2, r = c - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            if (dx * dx + dy * dy > r * r) continue;
            bool box = std::abs(dx) < r * 0.45f && std::abs(dy) < r * 0.35f;
            bool band = box && std::abs(dy) < r * 0.06f;
            // Tested before the box, since each band pixel is a box pixel too.
            if (band)
                put(p, x, y, 0.55f, 0.35f, 0.12f);
            else if (box)
                put(p, x, y, 0.85f, 0.62f, 0.30f);
            else
                put(p, x, y, 0.10f, 0.45f, 0.85f);
        }
    return p;
}

std::vector<NamedPicture> worldPictures() {
    return {{"world_grass", surface(Surface::Grass, 256)},
            {"world_asphalt", surface(Surface::Asphalt, 256)},
            {"world_concrete", surface(Surface::Concrete, 256)},
            {"icone_carga", jobIcon(128)}};
}

}  // namespace tools::pictures
