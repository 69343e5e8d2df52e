#pragma once
// The one UTF-8 rule of the game, for text that comes from outside (mod files, downloads, JSON, typed or
// pasted text): an invalid byte sequence (bad lead, cut-short or overlong form, surrogate, above U+10FFFF)
// counts as one character per byte and is replaced by U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static bool isValid(std::string_view text);
    static std::string sanitize(std::string_view text);

    // Number of characters.
    static size_t length(std::string_view text);
    // Removes the last character.
    static void popBack(std::string& text);
    // The first `n` characters of `text`.
    static std::string_view prefix(std::string_view text, size_t n);
};

}  // namespace engine
