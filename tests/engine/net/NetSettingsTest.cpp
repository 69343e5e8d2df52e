#include "engine/net/client/NetSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    setenv("TRUCKGAME_NET_PORT", "70000", 1);
    EXPECT_EQ(NetSettings::load(&store).port, 9000) << "a port out of range keeps the stored one";
    unsetenv("TRUCKGAME_NET_PORT");
    unsetenv("TRUCKGAME_NET_APP_VERSION");
}
