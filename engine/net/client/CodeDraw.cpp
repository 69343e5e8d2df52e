#include "engine/net/client/CodeDraw.h"

#include "engine/platform/Cipher.h"

namespace engine::net {

uint32_t CodeDraw::between(uint32_t low, uint32_t high, const ByteSource& source) {
    if (high <= low) return low;
    uint64_t span = uint64_t(high) - low + 1;
    // The largest multiple of span that 32 bits hold: values at or above it would favour the low codes.
    uint64_t limit = (uint64_t(1) << 32) / span * span;
    for (;;) {
        Bytes b = source ? source(4) : Cipher::randomBytes(4);
        if (b.size() < 4) continue;
        uint64_t v = uint64_t(b[0]) | uint64_t(b[1]) << 8 | uint64_t(b[2]) << 16 | uint64_t(b[3]) << 24;
        if (v < limit) return static_cast<uint32_t>(low + v % span);
    }
}

}  // namespace engine::net
