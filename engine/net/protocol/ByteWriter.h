#pragma once
// Appends the protocol's field forms to a packet (see NetProtocol.h for the layout).
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/Bytes.h"

namespace engine::net {

class ByteWriter {
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v);
    void vec3(Vec3 v);
    void quat(Quat q);
    void text(std::string_view s);

    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

}  // namespace engine::net
