#pragma once
// Checks a running server as a client would: connects, joins the lobby, prints the player count and the
// room list, and leaves.
#include <cstdint>
#include <ostream>
#include <string>

namespace lobby {

class LobbyProbe {
public:
    // 0 when the server answered, 1 when it did not within `timeoutSeconds` or refused.
    static int run(const std::string& host, uint16_t port, std::ostream& out, double timeoutSeconds = 5);
};

}  // namespace lobby
