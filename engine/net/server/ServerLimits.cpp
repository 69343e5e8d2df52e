/*
 * Formats the current limits as text in a fixed order, so overridden values show as set rather
 * than as defaults.
 */
#include "engine/net/server/ServerLimits.h"

#include <sstream>

namespace engine::net {

std::string ServerLimits::describe() const {
    std::ostringstream o;
    // Each line is written by hand, so a new limit appears only once it is added here. With the
    // defaults, the bad-packet line reads "bad-packets-to-cut 5 in 10 s".
    o << "max-clients " << maxClients << "\n"
      << "max-rooms " << maxRooms << "\n"
      << "max-players " << maxPlayersPerRoom << "\n"
      << "max-message-bytes " << maxMessageBytes << "\n"
      << "objects-per-player " << objectsPerPlayer << "\n"
      << "messages-per-second " << messagesPerSecond << "\n"
      << "calls-per-second " << callsPerSecond << "\n"
      << "poses-per-second " << posesPerSecond << "\n"
      << "room-ops-per-minute " << roomOpsPerMinute << "\n"
      << "failed-joins-per-minute " << failedJoinsPerMinute << "\n"
      << "creations-per-minute " << creationsPerMinute << "\n"
      << "bad-packets-to-cut " << badPacketsToCut << " in " << badWindowSeconds << " s\n"
      << "flood-seconds-to-cut " << floodSecondsToCut << "\n";
    return o.str();
}

}  // namespace engine::net
