#pragma once
// Reads the protocol's field forms from a received packet. Every read is checked against the bytes left: a
// read past the end, a string over its cap or not UTF-8, or a non-finite float puts the reader in its failed
// state, after which every read gives a zero value. The caller checks ok() once at the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine::net {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t u8();
    bool boolean();
    uint16_t u16();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();
    Vec3 vec3();
    Quat quat();
    std::string text(size_t maxBytes);
    // A count field for a list whose entries take at least `minEntryBytes` each, refused over `maxCount`.
    size_t count(size_t maxCount, size_t minEntryBytes);

    void failWith(const char* why);
    bool ok() const { return error_ == nullptr; }
    const char* error() const { return error_ ? error_ : ""; }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    bool take(size_t n);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    const char* error_ = nullptr;
};

}  // namespace engine::net
