/*
 * Copies text to bytes and back unchanged; lengths are explicit, so zero bytes inside survive.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

inline Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string toText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace engine
