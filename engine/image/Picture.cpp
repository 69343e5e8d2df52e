/*
 * Tells PNG from JPEG by the leading bytes and hands the data to the matching decoder, or refuses
 * it. The size check at the end is called back by the PNG decoder once the header is read.
 */
#include "engine/image/Picture.h"

#include <cstring>

#include "engine/image/JpegCodec.h"
#include "engine/image/PictureSize.h"
#include "engine/image/PngCodec.h"

namespace engine {

PictureFormat detectPictureFormat(const uint8_t* data, size_t size) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested before the bytes are read, so null or very short data falls through to
    // Unknown.
    if (data && size >= 8 && std::memcmp(data, png, 8) == 0) return PictureFormat::Png;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

Result<Picture> decodePicture(const uint8_t* data, size_t size, const PictureLimits& limits) {
    switch (detectPictureFormat(data, size)) {
        case PictureFormat::Png: return detail::decodePng(data, size, limits);
        case PictureFormat::Jpeg: return detail::decodeJpeg(data, size, limits);
        case PictureFormat::Unknown: break;
    }
    return fail("not a PNG or JPEG picture");
}

Result<std::vector<uint8_t>> encodePng(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return fail("no pixels to encode");
    return detail::encodePngImpl(rgba, width, height);
}

namespace detail {
// Shared by both decoders: the header's size against the cap, before any pixel is decoded.
std::string checkPictureSize(long long width, long long height, const PictureLimits& limits) {
    if (width <= 0 || height <= 0) return "picture has no pixels";
    if (width > limits.maxWidth || height > limits.maxHeight)
        return "picture too large: " + std::to_string(width) + "x" + std::to_string(height);
    // The factors are widened before multiplying, so the product is not cut to 32 bits. With the
    // default limits 4096x4096 needs 67108864 bytes and just passes, while 8192x8192 passes the
    // side limits but fails here.
    if (static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4ull > limits.maxPixelBytes)
        return "picture too large: " + std::to_string(width) + "x" + std::to_string(height);
    return {};
}
}  // namespace detail

}  // namespace engine
