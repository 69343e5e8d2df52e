// The multiplayer lobby server: binds a UDP port (127.0.0.1:7777 unless told otherwise), prints its settings
// and serves until SIGINT, SIGTERM or --seconds. Exits 1 when it cannot bind, 2 on a bad command line.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

#include "apps/lobby_server/LobbyOptions.h"
#include "apps/lobby_server/LobbyProbe.h"
#include "engine/net/enet/EnetServerTransport.h"
#include "engine/net/server/NetServer.h"

namespace {
// A signal handler may do very little, and setting a lock-free atomic is allowed. The handler only
// raises this flag; the loop in main() does the stopping.
std::atomic<bool> stopRequested{false};
void onSignal(int) { stopRequested = true; }
}  // namespace

int main(int argc, char** argv) {
    auto options = lobby::LobbyOptions::parse({argv + 1, argv + argc});
    if (!options) {
        std::cerr << options.error() << "\n" << lobby::LobbyOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << lobby::LobbyOptions::usage();
        return 0;
    }
    // Returns before anything is bound, so a probe can run beside a server on the same machine and
    // port.
    if (!options->probeHost.empty()) return lobby::LobbyProbe::run(options->probeHost, options->probePort, std::cout);

    auto transport = engine::net::EnetServerTransport::listen(options->bind, options->port);
    if (!transport) {
        std::cerr << transport.error() << "\n";
        return 1;
    }
    // Installed after the bind, so an earlier signal still ends the process in the default way.
    // The zeroed flags leave SA_RESTART off.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // The transport is declared first and so is destroyed after the server that uses it.
    engine::net::NetServer server(**transport, options->limits);
    // Prints the transport's port, not the option's, since binding port 0 leaves the choice to the
    // system. The flush shows the lines before the loop starts, even through a pipe.
    std::cout << "Lobby server listening on " << options->bind << ":" << (*transport)->port() << "\n"
              << "protocol " << engine::net::protocolVersion << "\n"
              << options->limits.describe() << std::flush;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Checked between pumps, so a run with --seconds 10 ends at the first check at or after 10
        // seconds.
        if (stopRequested || (options->seconds > 0 && now >= options->seconds)) break;
        server.pump(now, 5);
    }
    std::cout << "Lobby server stopped (" << server.stats().malformed << " malformed, " << server.stats().oversized
              << " oversized, " << server.stats().rateDropped << " over a rate, " << server.stats().cutOff
              << " cut off)" << std::endl;
    return 0;
}
