#pragma once
// The one encoder and the one checked decoder of the protocol. Decoding refuses an unknown type, a bad length,
// invalid UTF-8, a non-finite float, a value out of its range and trailing bytes; it never reads past the
// packet.
#include <cstdint>
#include <span>

#include "engine/core/Result.h"
#include "engine/net/protocol/NetMessages.h"
#include "engine/platform/Bytes.h"

namespace engine::net {

class MessageCodec {
public:
    static Bytes encode(const NetMessage& message);
    static Result<NetMessage> decode(std::span<const uint8_t> packet);
    static MessageType typeOf(const NetMessage& message);
};

}  // namespace engine::net
