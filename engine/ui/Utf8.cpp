/*
 * Counts, trims and filters UTF-8 text by code point, with sequenceAt measuring the valid sequence
 * at a position. Where that returns 0 the walks step one byte, so broken input still moves them
 * forward.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {
bool continuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// Length of the valid sequence starting at s[i], or 0.
size_t sequenceAt(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a continuation byte in this place gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!continuation(static_cast<unsigned char>(s[i + k]))) return 0;
    if (n == 2 && c < 0xc2) return 0;  // overlong
    return n;
}
}  // namespace

size_t length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceAt(s, i);
        i += n ? n : 1;
        ++count;
    }
    return count;
}

void popBack(std::string& s) {
    if (s.empty()) return;
    // Steps back over at most three continuation bytes to a possible lead byte. The whole sequence
    // goes only if it ends exactly at the string's end; otherwise one byte goes, as with a stray
    // 0x80 after "a".
    size_t i = s.size() - 1;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i])) && s.size() - i < 4) --i;
    s.erase(sequenceAt(s, i) == s.size() - i ? i : s.size() - 1);
}

// The result views the same bytes as `s`, so it must not outlive them.
std::string_view prefix(std::string_view s, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) {
        size_t len = sequenceAt(s, i);
        i += len ? len : 1;
    }
    return s.substr(0, i);
}

std::string sanitize(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceAt(s, i);
        if (n) out.append(s.substr(i, n));
        i += n ? n : 1;
    }
    return out;
}

}  // namespace engine::utf8
