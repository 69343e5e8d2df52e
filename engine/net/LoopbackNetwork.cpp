/*
 * Joins a server and its clients through queues in memory. Packets for the server share one queue,
 * while each client's link has its own. Sending stamps a packet with a delivery time, and polling
 * releases it once the manual clock has reached that time. Both sides work on the same links, so a
 * link must exist before anything can be queued for its client.
 */
#include "engine/net/LoopbackNetwork.h"

namespace engine::net {

class LoopbackNetwork::ServerSide : public ServerTransport {
public:
    explicit ServerSide(LoopbackNetwork& net) : net_(net) {}
    using ServerTransport::send;
    // The wait time is ignored: only advance() moves the clock, so waiting could not bring a
    // packet.
    bool poll(TransportEvent& event, int) override { return net_.take(net_.toServer_, event); }
    void send(PeerId peer, Channel channel, const Bytes& packet) override {
        auto it = net_.links_.find(peer);
        if (it == net_.links_.end() || it->second.closing) return;
        net_.post(it->second.toClient, {TransportEvent::Kind::Received, peer, channel, packet});
    }
    void disconnect(PeerId peer) override {
        auto it = net_.links_.find(peer);
        if (it == net_.links_.end() || it->second.closing) return;
        // The client sees what was queued before the close, then the close; the server hears its own
        // disconnect as ENet reports it.
        net_.post(it->second.toClient, {TransportEvent::Kind::Disconnected, peer, Channel::Reliable, {}});
        // From here sends in either direction are dropped, and a second disconnect does nothing.
        // The link itself stays until the client has taken the close.
        it->second.closing = true;
        net_.post(net_.toServer_, {TransportEvent::Kind::Disconnected, peer, Channel::Reliable, {}});
    }
    uint32_t address(PeerId peer) const override {
        auto it = net_.links_.find(peer);
        return it == net_.links_.end() ? 0 : it->second.address;
    }

private:
    LoopbackNetwork& net_;
};

class LoopbackNetwork::ClientSide : public ClientTransport {
public:
    ClientSide(LoopbackNetwork& net, PeerId peer) : net_(&net), peer_(peer) {}
    // The client keeps a plain pointer to the network, so the network must outlive a client that
    // is still connected.
    ~ClientSide() override { disconnect(); }
    bool poll(TransportEvent& event) override {
        if (!net_) return false;
        auto it = net_->links_.find(peer_);
        if (it == net_->links_.end()) return false;
        if (!net_->take(it->second.toClient, event)) return false;
        if (event.kind == TransportEvent::Kind::Disconnected) {
            // The close is the last event. Removing the link and clearing the pointer turns later
            // calls into no-ops.
            net_->links_.erase(it);
            net_ = nullptr;
        }
        return true;
    }
    void send(Channel channel, const Bytes& packet) override {
        if (!net_) return;
        auto it = net_->links_.find(peer_);
        if (it == net_->links_.end() || it->second.closing) return;
        net_->post(net_->toServer_, {TransportEvent::Kind::Received, peer_, channel, packet});
    }
    void disconnect() override {
        if (!net_) return;
        auto it = net_->links_.find(peer_);
        // When the server closed first, it has already queued its own Disconnected event, so a
        // second one is not posted.
        if (it != net_->links_.end() && !it->second.closing)
            net_->post(net_->toServer_, {TransportEvent::Kind::Disconnected, peer_, Channel::Reliable, {}});
        net_->dropClient(peer_);
        net_ = nullptr;
    }

private:
    LoopbackNetwork* net_;
    PeerId peer_;
};

LoopbackNetwork::LoopbackNetwork(uint32_t seed) : server_(std::make_unique<ServerSide>(*this)), random_(seed) {}
LoopbackNetwork::~LoopbackNetwork() = default;

ServerTransport& LoopbackNetwork::server() { return *server_; }

std::unique_ptr<ClientTransport> LoopbackNetwork::connect(uint32_t address) {
    PeerId peer = nextPeer_++;
    auto client = std::make_unique<ClientSide>(*this, peer);
    links_[peer] = Link{client.get(), address, {}, false};
    post(toServer_, {TransportEvent::Kind::Connected, peer, Channel::Reliable, {}});
    post(links_[peer].toClient, {TransportEvent::Kind::Connected, peer, Channel::Reliable, {}});
    return client;
}

size_t LoopbackNetwork::inFlight() const {
    size_t n = toServer_.size();
    for (const auto& [peer, link] : links_) n += link.toClient.size();
    return n;
}

void LoopbackNetwork::post(std::deque<Packet>& queue, TransportEvent event) {
    // A random number is drawn only for unreliable packets with loss set, so reliable traffic does
    // not shift the seeded sequence. At a loss of 0.25, a draw of 0.1 drops the packet.
    if (event.channel == Channel::Unreliable && loss_ > 0 &&
        std::uniform_real_distribution<double>(0, 1)(random_) < loss_)
        return;
    // The latency is fixed at sending: at time 2 with latency 0.5 the packet is due at 2.5, even
    // if the latency changes later.
    queue.push_back({now_ + latency_, std::move(event)});
}

bool LoopbackNetwork::take(std::deque<Packet>& queue, TransportEvent& event) {
    // One latency for every packet keeps the order of sending on both channels.
    if (queue.empty() || queue.front().deliverAt > now_) return false;
    event = std::move(queue.front().event);
    queue.pop_front();
    return true;
}

// Packets still queued for this client vanish with the link; those it already sent to the server
// remain.
void LoopbackNetwork::dropClient(PeerId peer) { links_.erase(peer); }

}  // namespace engine::net
