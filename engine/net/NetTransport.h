#pragma once
// The transports' one interface: packets of bytes on two channels (reliable and ordered for control and
// calls; unreliable and sequenced for poses) between a server and its clients. Nothing here blocks: poll()
// hands back what has arrived, one event at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/protocol/NetProtocol.h"
#include "engine/platform/Bytes.h"

namespace engine::net {

using PeerId = uint32_t;

struct TransportEvent {
    enum class Kind { None, Connected, Disconnected, Received };
    Kind kind = Kind::None;
    PeerId peer = 0;
    Channel channel = Channel::Reliable;
    Bytes data;
};

class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    // The next event, waiting at most `waitMilliseconds` for one (0: never waits).
    virtual bool poll(TransportEvent& event, int waitMilliseconds = 0) = 0;
    virtual void send(PeerId peer, Channel channel, const Bytes& packet) = 0;
    // One packet to many peers (a transport may share one copy among them).
    virtual void send(const std::vector<PeerId>& peers, Channel channel, const Bytes& packet) {
        for (PeerId p : peers) send(p, channel, packet);
    }
    // Sends what is queued for the peer, then closes its connection.
    virtual void disconnect(PeerId peer) = 0;
    // The peer's source address (IPv4, host order), which per-address limits key on.
    virtual uint32_t address(PeerId peer) const = 0;
    // Pushes queued packets out (a transport may also do so in poll).
    virtual void flush() {}
};

class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    virtual bool poll(TransportEvent& event) = 0;
    virtual void send(Channel channel, const Bytes& packet) = 0;
    virtual void disconnect() = 0;
};

}  // namespace engine::net
