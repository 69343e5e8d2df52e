#include "engine/net/protocol/ByteWriter.h"

#include <algorithm>
#include <bit>

namespace engine::net {

void ByteWriter::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::f32(float v) { u32(std::bit_cast<uint32_t>(v)); }

void ByteWriter::vec3(Vec3 v) {
    f32(v.x);
    f32(v.y);
    f32(v.z);
}

void ByteWriter::quat(Quat q) {
    f32(q.x);
    f32(q.y);
    f32(q.z);
    f32(q.w);
}

void ByteWriter::text(std::string_view s) {
    // Longer texts than a length field holds are cut; the decoder refuses them anyway past its cap.
    size_t n = std::min<size_t>(s.size(), 0xffff);
    u16(static_cast<uint16_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace engine::net
