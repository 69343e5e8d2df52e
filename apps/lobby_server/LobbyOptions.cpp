/*
 * Turns the argument strings into a filled LobbyOptions or into the first error met. parse() looks
 * each flag up in a table of setters and passes the following argument to the one it finds. The
 * numeric setters and the port half of --probe go through number(), so the text and its range are
 * checked before a value is stored. A flag given twice keeps its last value, because a setter
 * simply overwrites.
 */
#include "apps/lobby_server/LobbyOptions.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/net/protocol/NetProtocol.h"

namespace lobby {

namespace {

// A whole or decimal number in [low, high]; nothing else in the text.
engine::Result<double> number(const std::string& text, double low, double high) {
    double v = 0;
    // from_chars ignores the locale and skips no leading spaces. It also stops quietly at the
    // first character it can't use, so "12x" parses as 12 and is refused only because `end` falls
    // short of the text's end.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return engine::fail("'" + text + "' is not a number from " + std::to_string(low) + " to " +
                            std::to_string(high));
    return v;
}

}  // namespace

// The port comes from the protocol's constant, but the address and the flag list are written by
// hand and must follow the default of `bind` and the table in parse().
std::string LobbyOptions::usage() {
    return "Usage: lobby_server [--bind ADDRESS] [--port N] [--seconds N] [limits]\n"
           "       lobby_server --probe HOST:PORT\n"
           "Limits: --max-clients N --max-rooms N --max-players N --objects-per-player N\n"
           "        --messages-per-second N --calls-per-second N --poses-per-second N\n"
           "        --room-ops-per-minute N --failed-joins-per-minute N --creations-per-minute N\n"
           "The server binds 127.0.0.1:" +
           std::to_string(engine::net::defaultPort) + " unless told otherwise.\n";
}

engine::Result<LobbyOptions> LobbyOptions::parse(const std::vector<std::string>& args) {
    LobbyOptions o;
    // The header writes the default port as a plain 7777. This stops the build if the protocol's
    // constant moves away from it.
    static_assert(engine::net::defaultPort == 7777);
    using Setter = std::function<engine::Result<void>(LobbyOptions&, const std::string&)>;
    auto numeric = [](double low, double high, auto apply) -> Setter {
        // Captures by copy, since the setter is called after numeric() has returned and its
        // parameters are gone. The range is checked before `apply` casts, so 70000 for --port is
        // an error and does not wrap to 4464.
        return [=](LobbyOptions& opts, const std::string& text) -> engine::Result<void> {
            auto v = number(text, low, high);
            if (!v) return engine::fail(v.error());
            apply(opts, *v);
            return {};
        };
    };
    const std::map<std::string, Setter> flags{
        {"--bind",
         [](LobbyOptions& opts, const std::string& t) -> engine::Result<void> {
             // Stored unchecked; the address is first used when main() starts listening.
             opts.bind = t;
             return {};
         }},
        {"--port", numeric(0, 65535, [](LobbyOptions& x, double v) { x.port = static_cast<uint16_t>(v); })},
        {"--seconds", numeric(0, 1e7, [](LobbyOptions& x, double v) { x.seconds = v; })},
        {"--max-clients",
         numeric(1, 100000, [](LobbyOptions& x, double v) { x.limits.maxClients = static_cast<size_t>(v); })},
        {"--max-rooms",
         numeric(1, 100000, [](LobbyOptions& x, double v) { x.limits.maxRooms = static_cast<size_t>(v); })},
        {"--max-players",
         numeric(1, 32, [](LobbyOptions& x, double v) { x.limits.maxPlayersPerRoom = static_cast<int>(v); })},
        {"--objects-per-player",
         numeric(0, 999, [](LobbyOptions& x, double v) { x.limits.objectsPerPlayer = static_cast<int>(v); })},
        {"--messages-per-second", numeric(1, 1e6, [](LobbyOptions& x, double v) { x.limits.messagesPerSecond = v; })},
        {"--calls-per-second", numeric(1, 1e6, [](LobbyOptions& x, double v) { x.limits.callsPerSecond = v; })},
        {"--poses-per-second", numeric(1, 1e6, [](LobbyOptions& x, double v) { x.limits.posesPerSecond = v; })},
        {"--room-ops-per-minute", numeric(1, 1e6, [](LobbyOptions& x, double v) { x.limits.roomOpsPerMinute = v; })},
        {"--failed-joins-per-minute",
         numeric(1, 1e6, [](LobbyOptions& x, double v) { x.limits.failedJoinsPerMinute = v; })},
        {"--creations-per-minute", numeric(1, 1e6, [](LobbyOptions& x, double v) { x.limits.creationsPerMinute = v; })},
        {"--probe",
         [](LobbyOptions& opts, const std::string& t) -> engine::Result<void> {
             // The last colon splits the text, so "::1:7777" gives host "::1" and port 7777. An
             // empty host is refused because main() recognises a probe by a non-empty probeHost.
             auto colon = t.rfind(':');
             if (colon == std::string::npos || colon == 0) return engine::fail("--probe takes HOST:PORT");
             auto port = number(t.substr(colon + 1), 1, 65535);
             if (!port) return engine::fail(port.error());
             opts.probeHost = t.substr(0, colon);
             opts.probePort = static_cast<uint16_t>(*port);
             return {};
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Takes no value and does not end the loop, so a bad option after --help is still reported
        // as an error.
        if (args[i] == "--help" || args[i] == "-h") {
            o.help = true;
            continue;
        }
        auto f = flags.find(args[i]);
        if (f == flags.end()) return engine::fail("Unknown option " + args[i]);
        if (i + 1 >= args.size()) return engine::fail(args[i] + " needs a value");
        // `++i` steps onto the value, so by the time the message is built the flag's name is at i
        // - 1.
        if (auto set = f->second(o, args[++i]); !set) return engine::fail(args[i - 1] + ": " + set.error());
    }
    return o;
}

}  // namespace lobby
