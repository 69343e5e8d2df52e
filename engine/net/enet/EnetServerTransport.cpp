/*
 * Runs an ENet host for many peers and hides ENet's pointers behind numeric peer ids. An id is
 * made when poll() sees a connect and is stored both in the ENet peer's data pointer and in the
 * host's map; the first turns events into ids, the second turns ids back into peers for sending,
 * disconnecting and address lookup. The entry goes only when poll() sees the disconnect, so the
 * caller has to keep polling.
 */
#include "engine/net/enet/EnetServerTransport.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <cstring>
#include <unordered_map>

#include "engine/net/enet/EnetLibrary.h"

namespace engine::net {

struct EnetServerTransport::Host {
    ENetHost* host = nullptr;
    EnetCaps caps;
    std::unordered_map<PeerId, ENetPeer*> peers;
    // Ids count up from 1, so a peer whose data pointer is still null reads as id 0, which poll()
    // never hands out.
    PeerId nextPeer = 1;
    ~Host() {
        // Null when enet_host_create failed in listen(), which drops the half-built Host on
        // return.
        if (host) enet_host_destroy(host);
    }
};

Result<std::unique_ptr<EnetServerTransport>> EnetServerTransport::listen(const std::string& address, uint16_t port,
                                                                         EnetCaps caps) {
    if (!EnetLibrary::start()) return fail("ENet could not start");
    ENetAddress bind{};
    if (enet_address_set_host_ip(&bind, address.c_str()) != 0) return fail("Not an IPv4 address: " + address);
    bind.port = port;
    auto host = std::make_unique<Host>();
    host->caps = caps;
    // Two channels, matching the two values of Channel; the zeros leave bandwidth unlimited in
    // both directions.
    host->host = enet_host_create(&bind, caps.maxPeers, 2, 0, 0);
    if (!host->host) return fail("Could not bind " + address + ":" + std::to_string(port));
    host->host->maximumPacketSize = caps.maxPacketBytes;
    host->host->maximumWaitingData = caps.maxWaitingBytes;
    host->host->duplicatePeers = caps.duplicatePeers;
    return std::unique_ptr<EnetServerTransport>(new EnetServerTransport(std::move(host)));
}

EnetServerTransport::EnetServerTransport(std::unique_ptr<Host> host) : host_(std::move(host)) {}
EnetServerTransport::~EnetServerTransport() = default;

bool EnetServerTransport::poll(TransportEvent& event, int waitMilliseconds) {
    ENetEvent e;
    // Loops only to step over events whose id is not in the map; the first one that counts is
    // returned, so a caller drains the queue by polling until false.
    for (;;) {
        int got =
            enet_host_service(host_->host, &e, static_cast<enet_uint32>(waitMilliseconds < 0 ? 0 : waitMilliseconds));
        if (got <= 0) return false;
        // Only the first service call may wait, so skipped events cannot stretch the caller's
        // wait.
        waitMilliseconds = 0;
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            PeerId id = host_->nextPeer++;
            e.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            enet_peer_timeout(e.peer, 32, host_->caps.timeoutMinimumMs, host_->caps.timeoutMaximumMs);
            host_->peers[id] = e.peer;
            event = {TransportEvent::Kind::Connected, id, Channel::Reliable, {}};
            return true;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(e.peer->data));
            if (!host_->peers.erase(id)) continue;
            event = {TransportEvent::Kind::Disconnected, id, Channel::Reliable, {}};
            return true;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(e.peer->data));
            event = {TransportEvent::Kind::Received, id, e.channelID == 0 ? Channel::Reliable : Channel::Unreliable,
                     Bytes(e.packet->data, e.packet->data + e.packet->dataLength)};
            // The bytes were copied into the event above, and freeing comes before the id check so
            // that a skipped packet is released too.
            enet_packet_destroy(e.packet);
            if (!host_->peers.count(id)) continue;
            return true;
        }
        case ENET_EVENT_TYPE_NONE: return false;
        }
    }
}

void EnetServerTransport::send(PeerId peer, Channel channel, const Bytes& packet) {
    send(std::vector<PeerId>{peer}, channel, packet);
}

void EnetServerTransport::send(const std::vector<PeerId>& peers, Channel channel, const Bytes& packet) {
    // One ENet packet for every peer: ENet counts its references and frees it after the last send.
    // Flags 0 on channel 1: unreliable and sequenced, ENet's default for unreliable packets.
    ENetPacket* p =
        enet_packet_create(packet.data(), packet.size(), channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // Ids no longer in the map are passed over, so a list may name peers that have already gone.
    for (PeerId peer : peers)
        if (auto it = host_->peers.find(peer); it != host_->peers.end())
            enet_peer_send(it->second, static_cast<enet_uint8>(channel), p);
    // ENet takes a reference only when a send is queued; with no known peer or only failed sends
    // the packet still belongs to this method.
    if (p->referenceCount == 0) enet_packet_destroy(p);
}

void EnetServerTransport::disconnect(PeerId peer) {
    auto it = host_->peers.find(peer);
    // Packets already queued go out first. The map entry stays until poll() reports the
    // disconnect.
    if (it != host_->peers.end()) enet_peer_disconnect_later(it->second, 0);
}

uint32_t EnetServerTransport::address(PeerId peer) const {
    auto it = host_->peers.find(peer);
    return it == host_->peers.end() ? 0 : ntohl(it->second->address.host);
}

void EnetServerTransport::flush() { enet_host_flush(host_->host); }

}  // namespace engine::net

namespace engine::net {

uint16_t EnetServerTransport::port() const {
    ENetAddress bound{};
    // Asks the socket itself, since a bind to port 0 leaves the choice to the system; ENet's own
    // record is the fallback.
    if (enet_socket_get_address(host_->host->socket, &bound) != 0) return host_->host->address.port;
    return bound.port;
}

}  // namespace engine::net
