#pragma once
// Configuration of the game shell: the balance file's key text, the advertisement unit identifiers of the
// three editions, the advertising service's application identifier, the tester flag, the two web
// addresses and the Pix key the main menu copies. The defaults come from game/shell/config/shell.json, built into the game; an environment
// variable overrides each value, so a build or a tester changes them without touching code.
#include <string>
#include <string_view>

namespace game {

struct AdUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

struct ShellConfig {
    // TRUCKGAME_MONEY_KEY: 24 single-byte characters, padded with spaces to the 32-byte AES key.
    std::string chaveDinheiro;
    AdUnitIds offline;  // TRUCKGAME_AD_{BANNER,INTERSTITIAL,REWARDED}_OFFLINE
    AdUnitIds lite;     // TRUCKGAME_AD_{...}_LITE
    AdUnitIds halven;   // TRUCKGAME_AD_{...}_HALVEN
    std::string adAppId;  // TRUCKGAME_AD_APP_ID
    bool quindaraLite = false;  // TRUCKGAME_EDITION_LITE=1
    bool halvenEdition = false; // TRUCKGAME_EDITION_HALVEN=1
    bool adTester = false;      // TRUCKGAME_AD_TESTER=1: rewards without advertisements; off by default
    std::string website;    // TRUCKGAME_MODS_SITE
    std::string videoMods;  // TRUCKGAME_VIDEO_TUTORIAL
    std::string chavePix;   // TRUCKGAME_PIX_KEY: a key for receiving payments, meant to be shared

    // The built-in configuration file.
    static ShellConfig defaults();
    // Members missing from the text keep their empty values.
    static ShellConfig fromJson(std::string_view text);
    // The defaults with every environment override applied.
    static ShellConfig fromEnvironment();
};

}  // namespace game
