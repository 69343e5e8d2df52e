#pragma once
// The lobby server's command line: where to bind, its limits, how long to run, or a probe of a running one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/net/server/ServerLimits.h"

namespace lobby {

struct LobbyOptions {
    std::string bind = "127.0.0.1";  // loopback unless told otherwise
    uint16_t port = 7777;
    double seconds = 0;  // 0: until SIGINT or SIGTERM
    std::string probeHost;
    uint16_t probePort = 0;
    bool help = false;
    engine::net::ServerLimits limits;

    static engine::Result<LobbyOptions> parse(const std::vector<std::string>& args);
    static std::string usage();
};

}  // namespace lobby
