#pragma once
// A client's ENet transport, one peer to the server, with the caps of EnetCaps. No ENet type appears outside
// engine/net.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/NetTransport.h"
#include "engine/net/enet/EnetCaps.h"

namespace engine::net {

class EnetClientTransport : public ClientTransport {
public:
    // Starts connecting to `address`:`port`, from `bindAddress` when one is given (a test spreads its clients
    // over 127.0.0.x); null when no host could be made or the address is not one.
    static std::unique_ptr<EnetClientTransport> connect(const std::string& address, uint16_t port,
                                                        const std::string& bindAddress = "", EnetCaps caps = {});
    // connect() as the client library's transport factory: (address, port) to a transport or null.
    static std::function<std::unique_ptr<ClientTransport>(const std::string&, uint16_t)> opener();
    ~EnetClientTransport() override;

    bool poll(TransportEvent& event) override;
    void send(Channel channel, const Bytes& packet) override;
    void disconnect() override;
    // Bytes as they are, on any channel number: hostile traffic for tests and the benchmark.
    void sendRaw(uint8_t channel, const Bytes& packet, bool reliable);
    // The host's socket descriptor, for a driver that waits on many clients at once; -1 once closed.
    int socketHandle() const;

private:
    struct Host;
    explicit EnetClientTransport(std::unique_ptr<Host> host);
    std::unique_ptr<Host> host_;
};

}  // namespace engine::net
