#pragma once
// Protocol clients over ENet against the server process, pumped together until a condition holds.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/enet/EnetClientTransport.h"
#include "tests/engine/net/RawClient.h"

namespace lobbytest {

inline std::unique_ptr<nettest::RawClient> enetPlayer(uint16_t port, const std::string& from = "") {
    return std::make_unique<nettest::RawClient>(engine::net::EnetClientTransport::connect("127.0.0.1", port, from));
}

// Drains every client until `done` holds or `seconds` pass. Real sockets: the loop hands the processor back
// between rounds instead of sleeping a fixed time.
inline bool pumpUntil(const std::vector<nettest::RawClient*>& clients, const std::function<bool()>& done,
                      double seconds = 10) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        for (nettest::RawClient* c : clients) c->drain();
        if (done()) return true;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
        std::this_thread::yield();
    }
}

}  // namespace lobbytest
