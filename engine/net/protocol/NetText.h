#pragma once
// The rule for the texts a client names (nicknames, room names, template and call names): valid UTF-8, at
// least one character and at most `maxChars`, and no control character (C0, DEL or C1).
#include <cstddef>
#include <string_view>

namespace engine::net {

class NetText {
public:
    static bool isValidName(std::string_view text, size_t maxChars);
    // Call strings may hold line breaks and be empty; only the cap and UTF-8 hold.
    static bool isValidCallString(std::string_view text);
};

}  // namespace engine::net
