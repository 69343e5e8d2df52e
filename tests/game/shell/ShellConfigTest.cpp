/*
 * Checks where the shell's settings come from: built-in defaults, environment variables laid over
 * them, and JSON text parsed on its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/shell/ShellConfig.h"

TEST(ShellConfig, BuiltInDefaultsKeepTheTesterOffAndAKeyThatFits) {
    const game::ShellConfig c = game::ShellConfig::defaults();
    EXPECT_EQ(c.chaveDinheiro.size(), 24u);
    EXPECT_FALSE(c.adTester);
    EXPECT_FALSE(c.quindaraLite);
    EXPECT_FALSE(c.halvenEdition);
    for (const game::AdUnitIds* ids : {&c.offline, &c.lite, &c.halven}) {
        EXPECT_FALSE(ids->banner.empty());
        EXPECT_FALSE(ids->interstitial.empty());
        EXPECT_FALSE(ids->rewarded.empty());
    }
    EXPECT_EQ(c.website.rfind("https://", 0), 0u);
    EXPECT_EQ(c.videoMods.rfind("https://", 0), 0u);
}

TEST(ShellConfig, EnvironmentOverridesAndPartialFiles) {
    ::setenv("TRUCKGAME_AD_TESTER", "1", 1);
    ::setenv("TRUCKGAME_MONEY_KEY", "another key text 24 char", 1);
    // The variables are removed right after this call because they belong to the whole process and
    // would otherwise reach later tests. The config has its own values by then.
    const game::ShellConfig c = game::ShellConfig::fromEnvironment();
    ::unsetenv("TRUCKGAME_AD_TESTER");
    ::unsetenv("TRUCKGAME_MONEY_KEY");
    EXPECT_TRUE(c.adTester);
    EXPECT_EQ(c.chaveDinheiro, "another key text 24 char");
    EXPECT_EQ(c.offline.banner, game::ShellConfig::defaults().offline.banner);

    const game::ShellConfig partial = game::ShellConfig::fromJson(R"({"ads": {"lite": {"banner": "b"}}})");
    EXPECT_EQ(partial.lite.banner, "b");
    // fromJson does not fill gaps from the defaults: an absent key stays empty, and text that does
    // not parse gives empty fields instead of throwing.
    EXPECT_TRUE(partial.chaveDinheiro.empty());
    EXPECT_TRUE(game::ShellConfig::fromJson("not json").website.empty());
}

TEST(ShellConfig, PixKeyComesFromTheFileUnlessTheEnvironmentGivesOne) {
    EXPECT_FALSE(game::ShellConfig::defaults().chavePix.empty());
    ::setenv("TRUCKGAME_PIX_KEY", "outra-chave@exemplo.com", 1);
    const game::ShellConfig c = game::ShellConfig::fromEnvironment();
    ::unsetenv("TRUCKGAME_PIX_KEY");
    EXPECT_EQ(c.chavePix, "outra-chave@exemplo.com");
    EXPECT_EQ(game::ShellConfig::fromJson(R"({"chavePix": "k"})").chavePix, "k");
}
