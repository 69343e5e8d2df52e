#include "game/shell/ShellConfig.h"

#include <cstdlib>

namespace game {

namespace {
void overrideText(std::string& value, const char* name) {
    if (const char* v = std::getenv(name)) value = v;
}
void overrideFlag(bool& value, const char* name) {
    if (const char* v = std::getenv(name)) value = std::string(v) == "1" || std::string(v) == "true";
}
}  // namespace

ShellConfig ShellConfig::defaults() {
    ShellConfig c;
    c.chaveDinheiro = "TruckShellBalanceKey2024";
    c.offline = {"shell-offline-banner", "shell-offline-interstitial", "shell-offline-rewarded"};
    c.lite = {"shell-lite-banner", "shell-lite-interstitial", "shell-lite-rewarded"};
    c.halven = {"shell-halven-banner", "shell-halven-interstitial", "shell-halven-rewarded"};
    c.adAppId = "shell-desktop-app";
    c.website = "https://example.com/truck-mods";
    c.videoMods = "https://example.com/truck-mods/video-tutorial";
    return c;
}

ShellConfig ShellConfig::fromEnvironment() {
    ShellConfig c = defaults();
    overrideText(c.chaveDinheiro, "TRUCKGAME_MONEY_KEY");
    overrideText(c.offline.banner, "TRUCKGAME_AD_BANNER_OFFLINE");
    overrideText(c.offline.interstitial, "TRUCKGAME_AD_INTERSTITIAL_OFFLINE");
    overrideText(c.offline.rewarded, "TRUCKGAME_AD_REWARDED_OFFLINE");
    overrideText(c.lite.banner, "TRUCKGAME_AD_BANNER_LITE");
    overrideText(c.lite.interstitial, "TRUCKGAME_AD_INTERSTITIAL_LITE");
    overrideText(c.lite.rewarded, "TRUCKGAME_AD_REWARDED_LITE");
    overrideText(c.halven.banner, "TRUCKGAME_AD_BANNER_HALVEN");
    overrideText(c.halven.interstitial, "TRUCKGAME_AD_INTERSTITIAL_HALVEN");
    overrideText(c.halven.rewarded, "TRUCKGAME_AD_REWARDED_HALVEN");
    overrideText(c.adAppId, "TRUCKGAME_AD_APP_ID");
    overrideFlag(c.quindaraLite, "TRUCKGAME_EDITION_LITE");
    overrideFlag(c.halvenEdition, "TRUCKGAME_EDITION_HALVEN");
    overrideFlag(c.adTester, "TRUCKGAME_AD_TESTER");
    overrideText(c.website, "TRUCKGAME_MODS_SITE");
    overrideText(c.videoMods, "TRUCKGAME_VIDEO_TUTORIAL");
    return c;
}

}  // namespace game
