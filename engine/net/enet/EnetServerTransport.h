#pragma once
// The server's ENet transport: channel 0 reliable and ordered, channel 1 unreliable and sequenced, with the
// caps of EnetCaps. No ENet type appears outside engine/net.
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/net/NetTransport.h"
#include "engine/net/enet/EnetCaps.h"

namespace engine::net {

class EnetServerTransport : public ServerTransport {
public:
    // Binds `address` (a dotted IPv4 address) and `port`; the reason when it cannot.
    static Result<std::unique_ptr<EnetServerTransport>> listen(const std::string& address, uint16_t port,
                                                               EnetCaps caps = {});
    ~EnetServerTransport() override;

    bool poll(TransportEvent& event, int waitMilliseconds = 0) override;
    void send(PeerId peer, Channel channel, const Bytes& packet) override;
    void send(const std::vector<PeerId>& peers, Channel channel, const Bytes& packet) override;
    void disconnect(PeerId peer) override;
    uint32_t address(PeerId peer) const override;
    void flush() override;
    // The port bound (the one the system chose when 0 was asked for).
    uint16_t port() const;

private:
    struct Host;
    explicit EnetServerTransport(std::unique_ptr<Host> host);
    std::unique_ptr<Host> host_;
};

}  // namespace engine::net
