/*
 * Turns three bytes into four characters and back by packing them into one 24-bit number cut into
 * 6-bit pieces. Decoding uses a reverse table built from the same alphabet, so the two directions
 * cannot drift apart. Empty input gives empty output both ways.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    // Marks every character as invalid first, "=" included; the next loop then fills in the 64
    // valid ones.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
    return t;
}
constexpr auto table = makeTable();

}  // namespace

std::string Base64::encode(const Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: the single byte 77 gives indexes 19 and 16, hence
        // "TQ==".
        uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Result<Bytes> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return fail("the Base64 text's length is not a multiple of four");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        // Padding is recognised only in the last group; an earlier "=" meets -1 in the table and
        // fails.
        bool lastQuad = i + 4 == text.size();
        int pad = 0;
        if (lastQuad) pad = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places count as 0 without a lookup. In "T===" only the last two are padding,
            // so the second character is still looked up and rejected.
            int8_t d = k >= 4 - pad ? 0 : table[uint8_t(text[i + size_t(k)])];
            if (d < 0) return fail("the Base64 text holds a character outside the alphabet");
            v = v << 6 | uint32_t(d);
        }
        out.push_back(uint8_t(v >> 16));
        if (pad < 2) out.push_back(uint8_t(v >> 8));
        if (pad < 1) out.push_back(uint8_t(v));
        // Bits that padding leaves over must be zero, so each text decodes from exactly one form.
        if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF))) return fail("the Base64 text has bits set past its end");
    }
    return out;
}

}  // namespace engine
