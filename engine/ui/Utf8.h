#pragma once
// Small UTF-8 helpers for typed text.
#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points (a broken byte counts as one).
size_t length(std::string_view s);
// Removes the last code point.
void popBack(std::string& s);
// The first `n` code points of `s`.
std::string_view prefix(std::string_view s, size_t n);
// Drops bytes that do not form valid UTF-8 (typed or pasted text from outside).
std::string sanitize(std::string_view s);

}  // namespace engine::utf8
