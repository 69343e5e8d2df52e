#pragma once
// libjpeg-turbo behind the picture functions (private to engine/image).
#include "engine/image/Picture.h"

namespace engine::detail {

Result<Picture> decodeJpeg(const uint8_t* data, size_t size, const PictureLimits& limits);

}  // namespace engine::detail
