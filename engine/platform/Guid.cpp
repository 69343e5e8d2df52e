/*
 * Turns 16 random bytes into identifier text after fixing the version and variant bits.
 */
#include "engine/platform/Guid.h"

#include "engine/platform/Cipher.h"

namespace engine {

std::string Guid::newGuid() {
    Bytes b = Cipher::randomBytes(16);
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

}  // namespace engine
