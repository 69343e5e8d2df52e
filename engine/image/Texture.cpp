/*
 * Keeps a picture as one flat byte array and converts colours to and from it. Decoded files pass
 * through setPixels, which checks the byte count against the size before anything is replaced.
 * Pixel changes raise the version.
 */
#include "engine/image/Texture.h"

namespace engine {
namespace {
// Clamps first so the cast stays in range, and adds half to round to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
uint8_t toByte(float v) { return uint8_t(math::clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, Color fill) {
    // A size that is not positive leaves an empty 0x0 texture.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width) * size_t(height) * 4);
    const uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = c[i % 4];
}

Result<std::shared_ptr<Texture>> Texture::decode(const std::vector<uint8_t>& bytes, std::string name,
                                                 const PictureLimits& limits) {
    auto t = std::make_shared<Texture>();
    if (auto loaded = t->loadImage(bytes, limits); !loaded) return fail(loaded.error());
    t->name_ = std::move(name);
    return t;
}

Result<void> Texture::loadImage(const std::vector<uint8_t>& bytes, const PictureLimits& limits) {
    auto p = decodePicture(bytes, limits);
    // Returning before setPixels keeps the old picture and version.
    if (!p) return fail(p.error());
    if (!setPixels(p->width, p->height, std::move(p->rgba))) return fail("the decoded picture has no pixels");
    return {};
}

bool Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

Color Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Four bytes per pixel, row by row: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    ++version_;
}

}  // namespace engine
