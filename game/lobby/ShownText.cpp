/*
 * Turns text and numbers into label strings; both functions return new strings and keep no state.
 */
#include "game/lobby/ShownText.h"

#include <cstdio>

#include "engine/ui/RichText.h"

namespace game::lobby {

std::string shownText(std::string_view fromPeer) {
    std::string flat(fromPeer);
    // Bytes from 0x80 up pass unchanged, so UTF-8 letters survive.
    for (char& c : flat)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return engine::richtext::escape(flat);
}

std::string twoDigits(long long n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
    return buffer;
}

}  // namespace game::lobby
