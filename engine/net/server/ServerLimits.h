#pragma once
// The server's limits, with their defaults. Rates are per client unless said otherwise.
#include <cstddef>
#include <string>

namespace engine::net {

struct ServerLimits {
    size_t maxClients = 4000;
    size_t maxRooms = 1000;
    // At most 32, so that a room's player list stays below the transport's packet cap.
    int maxPlayersPerRoom = 10;
    size_t maxMessageBytes = 1024;
    int objectsPerPlayer = 8;

    double messagesPerSecond = 60;
    double callsPerSecond = 10;
    double posesPerSecond = 30;
    double roomOpsPerMinute = 30;
    // Counted per client and per source address; the address's count outlives reconnects.
    double failedJoinsPerMinute = 5;
    double creationsPerMinute = 20;

    // This many malformed or oversized packets (or joins past the failed-join limit) within the window cut the
    // client off.
    int badPacketsToCut = 5;
    double badWindowSeconds = 10;
    // Messages dropped over a rate limit cut the client off once they pass this many seconds' worth of
    // the message rate (the allowance refills at a quarter of that rate).
    double floodSecondsToCut = 2;

    double playerCountSeconds = 5;
    // How long a delivered call may be named by an answer to it for the origin stamp.
    double originWindowSeconds = 10;
    double logLinesPerSecond = 5;

    // One "name value" line per limit, for the server's start.
    std::string describe() const;
};

}  // namespace engine::net
