#pragma once
// The size cap both decoders check from the header (private to engine/image).
#include <string>

#include "engine/image/Picture.h"

namespace engine::detail {

// Empty when a picture of this size may be decoded, else the reason it may not.
std::string checkPictureSize(long long width, long long height, const PictureLimits& limits);

}  // namespace engine::detail
