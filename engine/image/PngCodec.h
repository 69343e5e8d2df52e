#pragma once
// libpng behind the picture functions (private to engine/image).
#include "engine/image/Picture.h"

namespace engine::detail {

Result<Picture> decodePng(const uint8_t* data, size_t size, const PictureLimits& limits);
Result<std::vector<uint8_t>> encodePngImpl(const uint8_t* rgba, int width, int height);

}  // namespace engine::detail
