#pragma once
// Picture files in memory: PNG and JPEG decoding (told apart by their content, never by a file name) and PNG
// encoding. Pictures come from mods and the web, so the size in the header is checked against a cap before any
// pixel is decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    size_t maxPixelBytes = size_t(64) << 20;  // decoded RGBA8 size
};

// RGBA8 pixels, rows from the top of the picture down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

PictureFormat detectPictureFormat(const uint8_t* data, size_t size);
// A file whose pixel data is damaged or missing (cut short, even if it still ends with its end marker) is
// refused, never padded out.
Result<Picture> decodePicture(const uint8_t* data, size_t size, const PictureLimits& limits = {});
inline Result<Picture> decodePicture(const std::vector<uint8_t>& bytes, const PictureLimits& limits = {}) {
    return decodePicture(bytes.data(), bytes.size(), limits);
}

// PNG file bytes of RGBA8 pixels (rows from the top down).
Result<std::vector<uint8_t>> encodePng(const uint8_t* rgba, int width, int height);

}  // namespace engine
