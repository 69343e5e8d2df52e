/*
 * Checks and walks UTF-8 text that may be malformed. The functions share validSequence(): a valid
 * sequence counts as one character, and where none starts, a single byte is taken as one, so each
 * walk moves forward and ends. length(), prefix() and popBack() thus agree on what a character is,
 * while isValid() stops at the first bad byte.
 */
#include "engine/platform/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Length of the valid sequence at text[i], or 0 when it is not valid UTF-8.
size_t validSequence(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return uint8_t(text[k]); };
    uint8_t b = byte(i);
    if (b < 0x80) return 1;
    size_t len;
    uint32_t cp;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the loop below within
    // bounds.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        uint8_t c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms and surrogates: E0 80 80 decodes to 0, which belongs in one byte.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return len;
}

}  // namespace

bool Utf8::isValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = validSequence(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = validSequence(text, i);
        if (n == 0) {
            // U+FFFD takes three bytes, so the result can be longer than the input.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

size_t Utf8::length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) i += std::max<size_t>(validSequence(text, i), 1);
    return count;
}

void Utf8::popBack(std::string& text) {
    if (text.empty()) return;
    // A valid sequence is at most four bytes: look for one that ends the text, else drop the last byte alone.
    for (size_t back = std::min<size_t>(4, text.size()); back > 1; --back) {
        size_t start = text.size() - back;
        // The length must match exactly. For "ab", the sequence at 'a' is 1 byte long, not 2, so
        // only 'b' is dropped.
        if (validSequence(text, start) == back) {
            text.erase(start);
            return;
        }
    }
    text.pop_back();
}

std::string_view Utf8::prefix(std::string_view text, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < n; ++count) i += std::max<size_t>(validSequence(text, i), 1);
    // The result points into the caller's text, and an n beyond its length gives the whole text.
    return text.substr(0, i);
}

}  // namespace engine
