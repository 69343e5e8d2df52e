/*
 * Checks texts by encoding and by length in characters rather than bytes, with names also scanned
 * for control characters.
 */
#include "engine/net/protocol/NetText.h"

#include "engine/net/protocol/NetProtocol.h"
#include "engine/platform/Utf8.h"

namespace engine::net {

bool NetText::isValidName(std::string_view text, size_t maxChars) {
    if (text.empty() || !Utf8::isValid(text) || Utf8::length(text) > maxChars) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        // A byte test is enough, as every byte of a multi-byte UTF-8 character is 0x80 or above.
        if (b < 0x20 || b == 0x7f) return false;
        // U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (b == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f) return false;
    }
    return true;
}

bool NetText::isValidCallString(std::string_view text) {
    return Utf8::isValid(text) && Utf8::length(text) <= maxCallStringChars;
}

}  // namespace engine::net
