/*
 * Checks how connection settings are put together: built-in defaults first, then values from the
 * settings store, then environment variables on top. The first test calls NetSettings::load
 * directly after each change to a source. The second goes through a NetClient built without
 * settings and records which address reaches its transport factory.
 */
#include "engine/net/client/NetSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/net/client/NetClient.h"
#include "engine/platform/SettingsStore.h"
#include "tests/common/TestWorld.h"

using engine::net::NetSettings;

TEST(NetSettings, StoreValuesAreOverriddenByTheEnvironment) {
    testing_support::TempDir dir;
    engine::SettingsStore store(dir / "settings.json");
    NetSettings defaults = NetSettings::load(&store);
    EXPECT_EQ(defaults.address, "127.0.0.1");
    EXPECT_EQ(defaults.port, 7777);
    store.setString("NetServerAddress", "10.0.0.5");
    store.setInt("NetServerPort", 9000);
    store.setString("NetRegion", "eu");
    NetSettings stored = NetSettings::load(&store);
    EXPECT_EQ(stored.address, "10.0.0.5");
    EXPECT_EQ(stored.port, 9000);
    EXPECT_EQ(stored.region, "eu");
    setenv("TRUCKGAME_NET_PORT", "7001", 1);
    setenv("TRUCKGAME_NET_APP_VERSION", "2.0", 1);
    NetSettings overridden = NetSettings::load(&store);
    EXPECT_EQ(overridden.port, 7001);
    EXPECT_EQ(overridden.appVersion, "2.0");
    // 70000 does not fit a 16-bit port, whose largest value is 65535. The result must be the
    // stored 9000, not the default 7777 nor the wrapped 4464.
    setenv("TRUCKGAME_NET_PORT", "70000", 1);
    EXPECT_EQ(NetSettings::load(&store).port, 9000) << "a port out of range keeps the stored one";
    // The environment belongs to the whole process, so a leftover variable would override the
    // store in later tests.
    unsetenv("TRUCKGAME_NET_PORT");
    unsetenv("TRUCKGAME_NET_APP_VERSION");
}

TEST(NetSettings, AClientWithoutFixedSettingsReadsTheStoreAtEachConnect) {
    testing_support::TestWorld world;
    auto& store = world.engine().setService(
        std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(world.dataDir())));
    std::vector<std::string> opened;
    auto& client = world.engine().setService(std::make_unique<engine::net::NetClient>(
        world.engine(),
        [&](const std::string& address, uint16_t port) -> std::unique_ptr<engine::net::ClientTransport> {
            opened.push_back(address + ":" + std::to_string(port));
            // A null transport is enough here, because only the requested address matters; the
            // second connect must still ask the factory again.
            return nullptr;
        }));
    client.connect();
    store.setString("NetServerAddress", "192.0.2.7");
    store.setInt("NetServerPort", 7100);
    client.connect();
    EXPECT_EQ(opened, (std::vector<std::string>{"127.0.0.1:7777", "192.0.2.7:7100"}));
}
