/*
 * Runs one outgoing ENet connection behind the ClientTransport interface. connect() sets up the
 * host and starts the handshake, poll() turns ENet's events into transport events one per call,
 * and the send methods push packets out at once. A null peer marks the link as over: from then on
 * polling yields nothing and sends are ignored.
 */
#include "engine/net/enet/EnetClientTransport.h"

#include <enet/enet.h>

#include "engine/net/enet/EnetLibrary.h"

namespace engine::net {

// Owns the ENet host. The peer is memory inside that host, so it is never freed by itself and must
// not be used after the host is destroyed.
struct EnetClientTransport::Host {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    ~Host() {
        if (host) enet_host_destroy(host);
    }
};

std::unique_ptr<EnetClientTransport> EnetClientTransport::connect(const std::string& address, uint16_t port,
                                                                  const std::string& bindAddress, EnetCaps caps) {
    if (!EnetLibrary::start()) return nullptr;
    ENetAddress to{};
    // A numeric address is tried first, so only a host name needs a lookup.
    if (enet_address_set_host_ip(&to, address.c_str()) != 0 && enet_address_set_host(&to, address.c_str()) != 0)
        return nullptr;
    to.port = port;
    auto host = std::make_unique<Host>();
    ENetAddress from{};
    if (!bindAddress.empty() && enet_address_set_host_ip(&from, bindAddress.c_str()) != 0) return nullptr;
    from.port = ENET_PORT_ANY;
    // One peer and two channels, 0 being the reliable one as poll() reads it; the zero bandwidths
    // mean no limit.
    host->host = enet_host_create(bindAddress.empty() ? nullptr : &from, 1, 2, 0, 0);
    if (!host->host) return nullptr;
    host->host->maximumPacketSize = caps.maxPacketBytes;
    host->host->maximumWaitingData = caps.maxWaitingBytes;
    // This only starts the handshake: the peer is not usable for sending until poll() has reported
    // Connected.
    host->peer = enet_host_connect(host->host, &to, 2, 0);
    if (!host->peer) return nullptr;
    // With the default caps, a server that stops acknowledging reliable packets is given up after
    // 3 to 8 seconds, which poll() reports as Disconnected.
    enet_peer_timeout(host->peer, 32, caps.timeoutMinimumMs, caps.timeoutMaximumMs);
    return std::unique_ptr<EnetClientTransport>(new EnetClientTransport(std::move(host)));
}

std::function<std::unique_ptr<ClientTransport>(const std::string&, uint16_t)> EnetClientTransport::opener() {
    return [](const std::string& address, uint16_t port) -> std::unique_ptr<ClientTransport> {
        return connect(address, port);
    };
}

EnetClientTransport::EnetClientTransport(std::unique_ptr<Host> host) : host_(std::move(host)) {}

EnetClientTransport::~EnetClientTransport() { disconnect(); }

bool EnetClientTransport::poll(TransportEvent& event) {
    if (!host_->peer) return false;
    ENetEvent e;
    while (enet_host_service(host_->host, &e, 0) > 0) {
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: event = {TransportEvent::Kind::Connected, 0, Channel::Reliable, {}}; return true;
        case ENET_EVENT_TYPE_DISCONNECT:
            // ENet has already reset the peer, so clearing the pointer keeps later sends and
            // disconnect() from touching it.
            host_->peer = nullptr;
            event = {TransportEvent::Kind::Disconnected, 0, Channel::Reliable, {}};
            return true;
        // A received packet belongs to the caller: its bytes are copied into the event before it
        // is destroyed.
        case ENET_EVENT_TYPE_RECEIVE:
            event = {TransportEvent::Kind::Received, 0, e.channelID == 0 ? Channel::Reliable : Channel::Unreliable,
                     Bytes(e.packet->data, e.packet->data + e.packet->dataLength)};
            enet_packet_destroy(e.packet);
            return true;
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
    return false;
}

void EnetClientTransport::send(Channel channel, const Bytes& packet) {
    sendRaw(static_cast<uint8_t>(channel), packet, channel == Channel::Reliable);
}

void EnetClientTransport::sendRaw(uint8_t channel, const Bytes& packet, bool reliable) {
    if (!host_->peer) return;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes the packet over only on success. On failure, as when the handshake is unfinished
    // or the packet exceeds maximumPacketSize, it must be freed here.
    if (enet_peer_send(host_->peer, channel, p) != 0) enet_packet_destroy(p);
    // Without the flush the packet would wait for the next poll().
    enet_host_flush(host_->host);
}

int EnetClientTransport::socketHandle() const { return host_->host ? static_cast<int>(host_->host->socket) : -1; }

void EnetClientTransport::disconnect() {
    if (!host_ || !host_->peer) return;
    // Tells the server and resets the peer without raising a local event, so poll() reports no
    // Disconnected for a close made here. Clearing the peer makes a second call, such as the
    // destructor's, do nothing.
    enet_peer_disconnect_now(host_->peer, 0);
    enet_host_flush(host_->host);
    host_->peer = nullptr;
}

}  // namespace engine::net
