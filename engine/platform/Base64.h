#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks). Decoding is strict: any other character,
// a length that is not a multiple of four, misplaced padding or non-zero spare bits fail with a text.
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/Bytes.h"

namespace engine {

class Base64 {
public:
    static std::string encode(const Bytes& bytes);
    static Result<Bytes> decode(std::string_view text);
};

}  // namespace engine
