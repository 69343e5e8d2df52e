// Picture decoding as mod previews and downloaded skins go through it, with the game's limits.
#include <cstdio>
#include <cstdlib>

#include "engine/image/Picture.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto picture = engine::decodePicture(data, size);
    if (!picture) return 0;
    const engine::PictureLimits limits;
    const size_t pixels = size_t(picture->width) * size_t(picture->height);
    if (picture->width <= 0 || picture->height <= 0 || picture->width > limits.maxWidth ||
        picture->height > limits.maxHeight || picture->rgba.size() != pixels * 4) {
        std::fprintf(stderr, "fuzz_picture: %dx%d picture of %zu bytes\n", picture->width, picture->height,
                     picture->rgba.size());
        std::abort();
    }
    return 0;
}
