#pragma once
// Where and as what the client connects. Each value comes from the settings store (keys below) with its
// default, and a TRUCKGAME_* environment value, when set, overrides it. None of them is a secret.
#include <cstdint>
#include <string>

namespace engine {
class SettingsStore;
}

namespace engine::net {

struct NetSettings {
    std::string address = "127.0.0.1";  // "NetServerAddress", TRUCKGAME_NET_ADDRESS
    uint16_t port = 7777;               // "NetServerPort", TRUCKGAME_NET_PORT (the service's defaultPort)
    std::string appId = "truckgame";    // "NetAppId", TRUCKGAME_NET_APP_ID
    std::string appVersion = "1";       // "NetAppVersion", TRUCKGAME_NET_APP_VERSION
    std::string region = "local";       // "NetRegion", TRUCKGAME_NET_REGION

    // `store` may be null: the defaults and the environment alone.
    static NetSettings load(const SettingsStore* store);
};

}  // namespace engine::net
