/*
 * Runs a real client against the server, polling until the lobby's room list has arrived, the
 * client is disconnected or the time is up. Each pass polls first and then reads the client's
 * state, so the decisions rest on fresh news.
 */
#include "apps/lobby_server/LobbyProbe.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/enet/EnetClientTransport.h"

namespace lobby {

using namespace engine::net;

int LobbyProbe::run(const std::string& host, uint16_t port, std::ostream& out, double timeoutSeconds) {
    engine::Engine engine;
    NetSettings settings = NetSettings::load(nullptr);
    // Set after load(), so the caller's host and port replace whatever the settings held.
    settings.address = host;
    settings.port = port;
    NetClient client(engine, settings, EnetClientTransport::opener());
    client.setNickname("probe");
    client.connect();
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < timeoutSeconds) {
        client.poll();
        if (client.state() == NetClientState::Connected) client.joinLobby();
        // Ends the wait early and shares the timeout's message and exit code. connect() must
        // therefore have left this state by the first check.
        if (client.state() == NetClientState::Disconnected) break;
        // Being in the lobby is not enough: without the list, the probe could print "Rooms: 0" for
        // a server that has some.
        if (client.inLobby() && client.roomListReceived()) {
            out << "Players: " << client.playerCount() << "\n";
            out << "Rooms: " << client.rooms().size() << "\n";
            for (const RoomEntry& r : client.rooms())
                out << "  " << r.name << " " << int(r.playerCount) << "/" << int(r.maxPlayers)
                    << (r.open ? " open" : " closed") << "\n";
            client.disconnect();
            return 0;
        }
        // A person's check, not a frame loop: a short nap between polls keeps it off the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    out << "No answer from " << host << ":" << port << "\n";
    return 1;
}

}  // namespace lobby
