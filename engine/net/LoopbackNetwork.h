#pragma once
// An in-process network of one server and any number of clients, for tests and tools: every packet is bytes
// handed from one side to the other after the set latency, and the unreliable channel loses the set share of
// packets (from a seeded source, so a run repeats). Time is a manual clock: advance() moves it, nothing
// sleeps and no socket is opened.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>

#include "engine/net/NetTransport.h"

namespace engine::net {

class LoopbackNetwork {
public:
    explicit LoopbackNetwork(uint32_t seed = 1);
    ~LoopbackNetwork();
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

    // The server side; one per network, owned by the network.
    ServerTransport& server();
    // A client that connects at once from `address` (host order, 127.0.0.1 by default). The client side is the
    // caller's; destroying it disconnects it.
    std::unique_ptr<ClientTransport> connect(uint32_t address = 0x7f000001);

    void setLatency(double seconds) { latency_ = seconds; }
    void setLoss(double share) { loss_ = share; }
    void advance(double seconds) { now_ += seconds; }
    double now() const { return now_; }
    // Packets the server has sent but no client has taken yet (tests wait for the network to go quiet).
    size_t inFlight() const;

private:
    class ServerSide;
    class ClientSide;
    friend class ServerSide;
    friend class ClientSide;

    struct Packet {
        double deliverAt;
        TransportEvent event;
    };
    struct Link {
        ClientSide* client = nullptr;
        uint32_t address = 0;
        std::deque<Packet> toClient;
        bool closing = false;
    };

    void post(std::deque<Packet>& queue, TransportEvent event);
    bool take(std::deque<Packet>& queue, TransportEvent& event);
    void dropClient(PeerId peer);

    std::unique_ptr<ServerSide> server_;
    std::deque<Packet> toServer_;
    std::map<PeerId, Link> links_;
    PeerId nextPeer_ = 1;
    double now_ = 0;
    double latency_ = 0;
    double loss_ = 0;
    std::mt19937 random_;
};

}  // namespace engine::net
