#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks). Decoding is strict: any other character,
// a length that is not a multiple of four, misplaced padding or non-zero spare bits give nothing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Bytes.h"

namespace engine {

class Base64 {
public:
    static std::string encode(const Bytes& bytes);
    static std::optional<Bytes> decode(std::string_view text);
};

}  // namespace engine
