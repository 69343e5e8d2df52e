/*
 * Builds the client's settings in layers: the struct's defaults, then the store, then the
 * environment. Both readers change the value in place, so a layer with nothing usable leaves the
 * earlier one standing.
 */
#include "engine/net/client/NetSettings.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/net/protocol/NetProtocol.h"
#include "engine/platform/SettingsStore.h"

namespace engine::net {

namespace {
void readText(std::string& value, const SettingsStore* store, const char* key, const char* variable) {
    if (store) value = store->getString(key, value);
    // An empty variable counts as unset, so it cannot blank a stored value.
    if (const char* v = std::getenv(variable); v && *v) value = v;
}

// A port outside 1..65535, in the store or the environment, keeps the value before it.
void readPort(uint16_t& value, const SettingsStore* store, const char* variable) {
    if (store) {
        // Held as an int until checked: 70000 is refused here, where a uint16_t would have wrapped
        // it to 4464.
        int stored = store->getInt("NetServerPort", value);
        if (stored >= 1 && stored <= 65535) value = static_cast<uint16_t>(stored);
    }
    const char* v = std::getenv(variable);
    if (!v || !*v) return;
    unsigned parsed = 0;
    auto [end, ec] = std::from_chars(v, v + std::strlen(v), parsed);
    // The parse must end at the terminator: 7777x yields 7777 but stops at the x, so it is
    // refused.
    if (ec != std::errc() || *end || parsed < 1 || parsed > 65535)
        Log::warning(variable, " is not a port; using ", value);
    else
        value = static_cast<uint16_t>(parsed);
}
}  // namespace

NetSettings NetSettings::load(const SettingsStore* store) {
    static_assert(defaultPort == 7777, "the client's default port is the service's documented one");
    NetSettings s;
    readText(s.address, store, "NetServerAddress", "TRUCKGAME_NET_ADDRESS");
    readPort(s.port, store, "TRUCKGAME_NET_PORT");
    readText(s.appId, store, "NetAppId", "TRUCKGAME_NET_APP_ID");
    readText(s.appVersion, store, "NetAppVersion", "TRUCKGAME_NET_APP_VERSION");
    readText(s.region, store, "NetRegion", "TRUCKGAME_NET_REGION");
    return s;
}

}  // namespace engine::net
