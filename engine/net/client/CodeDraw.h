#pragma once
// Whole numbers drawn from the cryptographic random source, evenly over a range: private room codes.
#include <cstdint>
#include <functional>

#include "engine/platform/Bytes.h"

namespace engine::net {

class CodeDraw {
public:
    using ByteSource = std::function<Bytes(size_t)>;

    // A number in [low, high], low <= high, without modulo bias (draws past the last whole multiple of the
    // range are thrown away and drawn again). `source` is Cipher::randomBytes unless a test gives one.
    static uint32_t between(uint32_t low, uint32_t high, const ByteSource& source = {});
};

}  // namespace engine::net
