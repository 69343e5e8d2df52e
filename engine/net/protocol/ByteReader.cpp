/*
 * Walks a cursor over the packet, with each multi-byte or composite read built on smaller ones
 * that go through take(). The first failure is kept and blocks all later reads, so callers can
 * read a whole message in a row and test once.
 */
#include "engine/net/protocol/ByteReader.h"

#include <bit>
#include <cmath>

#include "engine/platform/Utf8.h"

namespace engine::net {

void ByteReader::failWith(const char* why) {
    if (!error_) error_ = why;
}

bool ByteReader::take(size_t n) {
    if (!ok()) return false;
    // Subtracting cannot wrap because pos_ never passes the end, whereas pos_ + n could. The
    // cursor is moved by the caller, not here.
    if (data_.size() - pos_ < n) {
        failWith("packet cut short");
        return false;
    }
    return true;
}

uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return data_[pos_++];
}

bool ByteReader::boolean() {
    uint8_t v = u8();
    if (v > 1) failWith("bad boolean");
    return v == 1;
}

uint16_t ByteReader::u16() {
    if (!take(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::u32() {
    if (!take(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + static_cast<size_t>(i)]) << (8 * i);
    pos_ += 4;
    return v;
}

float ByteReader::f32() {
    float v = std::bit_cast<float>(u32());
    // After an earlier failure u32() gives 0, which is finite, so the first error stands.
    if (!std::isfinite(v)) {
        failWith("non-finite number");
        return 0;
    }
    return v;
}

Vec3 ByteReader::vec3() {
    Vec3 v;
    v.x = f32();
    v.y = f32();
    v.z = f32();
    return v;
}

Quat ByteReader::quat() {
    Quat q;
    q.x = f32();
    q.y = f32();
    q.z = f32();
    q.w = f32();
    return q;
}

std::string ByteReader::text(size_t maxBytes) {
    size_t n = u16();
    // Tested before take() so that an overlong length is reported as such even when the packet is
    // also short.
    if (ok() && n > maxBytes) failWith("string over its cap");
    if (!take(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    if (!Utf8::isValid(s)) {
        failWith("invalid UTF-8");
        return {};
    }
    return s;
}

size_t ByteReader::count(size_t maxCount, size_t minEntryBytes) {
    size_t n = u16();
    if (!ok()) return 0;
    // Bounds the list before the caller allocates: 100 entries of at least 30 bytes with 50 bytes
    // left are refused.
    if (n > maxCount || n * minEntryBytes > data_.size() - pos_) {
        failWith("bad list length");
        return 0;
    }
    return n;
}

}  // namespace engine::net
