#pragma once
// A bare protocol client on the loopback network for server tests: sends messages as they are and keeps
// every decoded message the server sends back.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/LoopbackNetwork.h"
#include "engine/net/protocol/MessageCodec.h"
#include "engine/net/server/NetServer.h"

namespace nettest {

using namespace engine::net;

class RawClient {
public:
    RawClient(LoopbackNetwork& net, uint32_t address = 0x7f000001) : transport_(net.connect(address)) {}
    explicit RawClient(std::unique_ptr<ClientTransport> transport) : transport_(std::move(transport)) {}

    void send(const NetMessage& m, Channel c = Channel::Reliable) { sendBytes(MessageCodec::encode(m), c); }
    void sendBytes(const engine::Bytes& b, Channel c = Channel::Reliable) {
        if (transport_) transport_->send(c, b);
    }
    void hello(const std::string& nickname, uint16_t version = protocolVersion) {
        send(Hello{version, "truckgame", "1", "local", nickname});
    }
    // Takes what has arrived.
    void drain() {
        TransportEvent e;
        while (transport_ && transport_->poll(e)) {
            if (e.kind == TransportEvent::Kind::Connected) connected = true;
            if (e.kind == TransportEvent::Kind::Disconnected) closed = true;
            if (e.kind != TransportEvent::Kind::Received) continue;
            auto m = MessageCodec::decode(e.data);
            if (m) received.push_back(*m);
        }
    }
    template <class T>
    std::vector<T> all() const {
        std::vector<T> out;
        for (const auto& m : received)
            if (auto* t = std::get_if<T>(&m)) out.push_back(*t);
        return out;
    }
    template <class T>
    const T* last() const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (auto* t = std::get_if<T>(&*it)) return t;
        return nullptr;
    }
    void clear() { received.clear(); }
    void drop() { transport_.reset(); }
    ClientTransport* transport() const { return transport_.get(); }

    std::vector<NetMessage> received;
    bool connected = false;
    bool closed = false;

private:
    std::unique_ptr<ClientTransport> transport_;
};

// A server on a loopback network with a manual clock.
struct ServerRig {
    explicit ServerRig(ServerLimits limits = {}) : server(net.server(), limits) {}

    // Pumps the server and every client until nothing is left in flight.
    void settle(std::vector<RawClient*> clients, double step = 0.01) {
        for (int i = 0; i < 50; ++i) {
            server.pump(net.now());
            for (RawClient* c : clients) c->drain();
            if (net.inFlight() == 0) break;
            net.advance(step);
        }
    }
    void advance(double seconds, std::vector<RawClient*> clients) {
        net.advance(seconds);
        settle(std::move(clients));
    }

    LoopbackNetwork net;
    NetServer server;
};

}  // namespace nettest
