#pragma once
// UTF-8 checks for text that comes from outside (mod files, downloads, JSON).
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static bool isValid(std::string_view text);
    // Each invalid byte sequence (bad lead, cut-short or overlong form, surrogate, above U+10FFFF) becomes U+FFFD.
    static std::string sanitize(std::string_view text);
};

}  // namespace engine
