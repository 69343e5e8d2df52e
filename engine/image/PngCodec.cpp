/*
 * Converts between PNG bytes and tightly packed RGBA8 rows with libpng's simplified API. Decoding
 * reads the header, checks the size, and only then allocates and reads pixels. Encoding runs the
 * writer twice: once to measure, once to write.
 */
#include "engine/image/PngCodec.h"

#include <png.h>

#include <cstring>

#include "engine/image/PictureSize.h"

namespace engine::detail {

// The simplified libpng API keeps its own error state (no longjmp through our frames).
Result<Picture> decodePng(const uint8_t* data, size_t size, const PictureLimits& limits) {
    png_image image;
    // libpng requires the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return fail(std::string("broken PNG: ") + image.message);
    if (std::string tooLarge = checkPictureSize(image.width, image.height, limits); !tooLarge.empty()) {
        // The begun read holds libpng memory, so leaving before the finish call must free it.
        png_image_free(&image);
        return fail(tooLarge);
    }
    // PNG_IMAGE_SIZE depends on the format, so this comes first; a 2x3 picture then needs 24
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::string error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return fail(error);
    }
    Picture out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba = std::move(pixels);
    return out;
}

Result<std::vector<uint8_t>> encodePngImpl(const uint8_t* rgba, int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgba, 0, nullptr))
        return fail(std::string("cannot encode PNG: ") + image.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr))
        return fail(std::string("cannot encode PNG: ") + image.message);
    // The write call stores the byte count it produced in size, and the vector is set to that
    // length.
    out.resize(size);
    return out;
}

}  // namespace engine::detail
