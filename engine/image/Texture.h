#pragma once
// A picture in memory: RGBA8 pixels, rows from the top of the picture down, with its sampling settings. The
// pixels live on the CPU and work headless; a GPU back end uploads them and keeps its handle in `gpu`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Picture.h"

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
public:
    // Left to the GPU back end. A copy of a texture starts without a GPU copy of its own.
    struct GpuSlot {
        unsigned handle = 0;
        uint64_t uploadedVersion = 0;
        // Drawn into by a camera on the GPU: the handle's picture is the texture (rows bottom up) and the
        // pixels are not uploaded.
        bool renderTarget = false;
        GpuSlot() = default;
        GpuSlot(const GpuSlot&) {}
        GpuSlot& operator=(const GpuSlot&) { return *this; }
    };

    Texture() = default;
    // A texture of the given size filled with one colour.
    Texture(int width, int height, Color fill = Color::white());

    // Decodes PNG or JPEG bytes; the reason when they are not a picture that fits.
    static Result<std::shared_ptr<Texture>> decode(const std::vector<uint8_t>& bytes, std::string name = {},
                                                   const PictureLimits& limits = {});
    // Replaces size and pixels with the decoded bytes; on failure the texture is left as it was.
    Result<void> loadImage(const std::vector<uint8_t>& bytes, const PictureLimits& limits = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // `rgba` must hold width * height * 4 bytes; anything else is refused.
    bool setPixels(int width, int height, std::vector<uint8_t> rgba);
    // x from the left, y from the top; outside the picture reads as clear.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    Result<std::vector<uint8_t>> encodeToPng() const { return encodePng(pixels_.data(), width_, height_); }

    // Counts changes to the pixels, so a back end knows when to upload again.
    uint64_t version() const { return version_; }

    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Bilinear;
    bool mipmaps = true;
    mutable GpuSlot gpu;

private:
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
