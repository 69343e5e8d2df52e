/*
 * Builds the shell's settings in two layers: the JSON text built into the game, then environment
 * variables on top. fromEnvironment starts from defaults, which parses the built-in text through
 * fromJson, and then replaces the values whose variable is set. The order matters, since the later
 * layer wins.
 */
#include "game/shell/ShellConfig.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "game/shell/ShellConfigText.h"

namespace game {

namespace {
// An unset variable keeps the value; one set to empty text replaces it with an empty string.
void overrideText(std::string& value, const char* name) {
    if (const char* v = std::getenv(name)) value = v;
}
// Only the exact texts "1" and "true" switch the flag on. Any other text, such as "TRUE" or "0",
// switches it off even if the JSON had it on; an unset variable leaves it alone.
void overrideFlag(bool& value, const char* name) {
    if (const char* v = std::getenv(name)) value = std::string(v) == "1" || std::string(v) == "true";
}
}  // namespace

ShellConfig ShellConfig::defaults() { return fromJson(detail::shellConfigJson); }

ShellConfig ShellConfig::fromJson(std::string_view text) {
    ShellConfig c;
    auto parsed = engine::json::parse(text);
    // Bad text is logged and yields the member defaults, so callers get a usable object with empty
    // texts and flags off.
    if (!parsed || !parsed.value->is_object()) {
        engine::Log::error("Shell configuration is not a JSON object: ", parsed.error);
        return c;
    }
    const engine::Json& j = *parsed.value;
    engine::json::read(j, "chaveDinheiro", c.chaveDinheiro);
    engine::json::read(j, "website", c.website);
    engine::json::read(j, "videoMods", c.videoMods);
    engine::json::read(j, "chavePix", c.chavePix);
    if (auto ads = j.find("ads"); ads != j.end() && ads->is_object()) {
        engine::json::read(*ads, "appId", c.adAppId);
        engine::json::read(*ads, "quindaraLite", c.quindaraLite);
        engine::json::read(*ads, "halvenEdition", c.halvenEdition);
        engine::json::read(*ads, "tester", c.adTester);
        // Fills one edition's three identifiers; an edition that is absent or not an object leaves
        // them empty without affecting the others.
        auto units = [&](const char* edition, AdUnitIds& out) {
            auto e = ads->find(edition);
            if (e == ads->end() || !e->is_object()) return;
            engine::json::read(*e, "banner", out.banner);
            engine::json::read(*e, "interstitial", out.interstitial);
            engine::json::read(*e, "rewarded", out.rewarded);
        };
        units("offline", c.offline);
        units("lite", c.lite);
        units("halven", c.halven);
    }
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
    overrideText(c.chavePix, "TRUCKGAME_PIX_KEY");
    return c;
}

}  // namespace game
