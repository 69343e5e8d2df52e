/*
 * Drives the two ad services through load, show and close, and records what a caller would see in
 * a Watcher. The order that matters throughout is the frame: a load, a reward or a close is
 * requested in one frame and its callback comes in a later one, so the tests check counts before
 * and after running frames. SimulatedAdService decides loads by an AdFill and shows a placeholder
 * with a countdown, while ScriptedAdService takes its outcomes from the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/ScriptedAdService.h"
#include "engine/platform/SimulatedAdService.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// What the game's advertisement component sees.
struct Watcher {
    // Holding the shared pointers keeps a loaded ad alive between its load and its show.
    std::shared_ptr<RewardedAd> rewarded;
    std::shared_ptr<InterstitialAd> interstitial;
    std::string error;
    // These counts run on across ads, so later checks in a test expect the sum so far.
    int loads = 0, rewards = 0, closes = 0;
    AdReward lastReward;

    // The callback captures this Watcher, as does the handler it adds to the ad, so the Watcher
    // has to stay in place until the last frame has run. A failed load passes a null ad with a
    // message, and then there is nothing to attach a handler to.
    AdService::LoadCallback<RewardedAd> onRewarded() {
        return [this](std::shared_ptr<RewardedAd> ad, const std::string& e) {
            ++loads;
            rewarded = ad;
            error = e;
            if (ad) ad->closed.add([this] { ++closes; });
        };
    }
    AdService::LoadCallback<InterstitialAd> onInterstitial() {
        return [this](std::shared_ptr<InterstitialAd> ad, const std::string& e) {
            ++loads;
            interstitial = ad;
            error = e;
            if (ad) ad->closed.add([this] { ++closes; });
        };
    }
    RewardedAd::RewardCallback onReward() {
        return [this](const AdReward& r) {
            ++rewards;
            lastReward = r;
        };
    }
};

// Installs the service in the engine, which takes ownership, and returns it by its own type. The
// cast holds because the object was created as a SimulatedAdService in the same expression.
SimulatedAdService& simulated(TestWorld& world, AdFill fill = AdFill::always()) {
    return static_cast<SimulatedAdService&>(
        world.engine().setService<AdService>(std::make_unique<SimulatedAdService>(world.engine(), fill)));
}

}  // namespace

TEST(SimulatedAdService, FillSettingDecidesLoads) {
    TestWorld world;
    auto& ads = simulated(world, AdFill::never());
    Watcher w;
    ads.loadRewarded("unit-r", w.onRewarded());
    EXPECT_EQ(w.loads, 0) << "never inside the calling frame";
    world.runFrames(1);
    EXPECT_EQ(w.loads, 1);
    EXPECT_FALSE(w.rewarded);
    EXPECT_FALSE(w.error.empty());

    // Changing the fill affects later loads on the same service; it need not be built again.
    ads.setFill(AdFill::always());
    ads.loadInterstitial("unit-i", w.onInterstitial());
    world.runFrames(1);
    ASSERT_TRUE(w.interstitial);
    EXPECT_TRUE(w.error.empty());
    EXPECT_NE(w.interstitial->responseInfo().find("unit-i"), std::string::npos);

    ads.setFill(AdFill::share(0.3));
    int filled = 0;
    for (int i = 0; i < 400; ++i)
        ads.loadRewarded("unit-r", [&](std::shared_ptr<RewardedAd> ad, const std::string&) { filled += ad ? 1 : 0; });
    world.runFrames(1);
    // With a share of 0.3, 400 loads give about 120 ads with a standard deviation near 9. The
    // limits are 40 away on both sides, more than four deviations, so chance alone hardly ever
    // fails this.
    EXPECT_GT(filled, 80);
    EXPECT_LT(filled, 160);
}

TEST(SimulatedAdService, FillNamedByTheEnvironment) {
    struct Row {
        const char* text;
        // An empty mode marks text that parse must refuse; the ratio is then not compared.
        std::optional<AdFill::Mode> mode;
        double ratio;
    } rows[] = {
        {"always", AdFill::Mode::Always, 1}, {"never", AdFill::Mode::Never, 0}, {"0.25", AdFill::Mode::Ratio, 0.25},
        {"0", AdFill::Mode::Ratio, 0},       {"1", AdFill::Mode::Ratio, 1},     {"", std::nullopt, 0},
        {"1.5", std::nullopt, 0},            {"-0.1", std::nullopt, 0},         {"nan", std::nullopt, 0},
        {"0.5x", std::nullopt, 0},           {"Always", std::nullopt, 0},
    };
    // The words are case sensitive, a number must use up the whole text, and both ends of 0 to 1
    // are allowed. "0" and "1" remain ratios and do not turn into Never and Always.
    for (const auto& r : rows) {
        auto fill = AdFill::parse(r.text);
        ASSERT_EQ(fill.has_value(), r.mode.has_value()) << r.text;
        if (!fill) continue;
        EXPECT_EQ(fill->mode, *r.mode) << r.text;
        EXPECT_EQ(fill->ratio, r.ratio) << r.text;
    }

    TestWorld world;
    const char* saved = std::getenv(AdFill::environmentVariable);
    // Copied before the first setenv, which may invalidate the pointer getenv returned. Afterwards
    // saved is just tested for null, to tell an unset variable from an empty one.
    std::string savedText = saved ? saved : "";
    setenv(AdFill::environmentVariable, "never", 1);
    EXPECT_EQ(SimulatedAdService(world.engine()).fill().mode, AdFill::Mode::Never) << "the game's default service";
    setenv(AdFill::environmentVariable, "sometimes", 1);
    // An unknown word falls back to Always and leaves a line in the log, while an unset variable
    // gives the same mode.
    EXPECT_EQ(AdFill::fromEnvironment().mode, AdFill::Mode::Always);
    EXPECT_TRUE(world.log().contains("TRUCKGAME_AD_FILL=\"sometimes\" is not"));
    unsetenv(AdFill::environmentVariable);
    EXPECT_EQ(AdFill::fromEnvironment().mode, AdFill::Mode::Always);
    // Puts the variable back for tests that run later in the same process.
    if (saved) setenv(AdFill::environmentVariable, savedText.c_str(), 1);
}

TEST(SimulatedAdService, PlaceholderCountdownRewardAndEarlyClose) {
    TestWorld world;
    auto& ads = simulated(world);
    Watcher w;
    ads.loadRewarded("unit-r", w.onRewarded());
    world.runFrames(1);
    ASSERT_TRUE(w.rewarded && w.rewarded->canShow());
    w.rewarded->show(w.onReward());
    EXPECT_FALSE(w.rewarded->canShow()) << "shown once";
    ASSERT_NE(ads.placeholder(), nullptr);
    EXPECT_EQ(ads.placeholder()->kind(), AdPlaceholder::Kind::Rewarded);
    world.runFor(2);
    // Two seconds in, three whole seconds remain, so the close that follows comes before the end.
    EXPECT_EQ(ads.placeholder()->remainingWholeSeconds(), 3);
    ads.placeholder()->close();  // early: no reward
    world.runFrames(2);
    EXPECT_EQ(ads.placeholder(), nullptr);
    EXPECT_EQ(w.rewards, 0);
    EXPECT_EQ(w.closes, 1);

    ads.loadRewarded("unit-r", w.onRewarded());
    world.runFrames(1);
    w.rewarded->show(w.onReward());
    // The extra 0.1 s carries the countdown past its end whatever the rounding of the frames.
    world.runFor(SimulatedAdService::placeholderSeconds + 0.1);
    ASSERT_TRUE(ads.placeholder()->finished());
    EXPECT_EQ(w.rewards, 0) << "the reward comes when the player closes the finished placeholder";
    ads.placeholder()->close();
    EXPECT_EQ(w.rewards, 0);
    world.runFrames(1);
    EXPECT_EQ(w.rewards, 1);
    EXPECT_EQ(w.lastReward.type, SimulatedAdService::rewardType);
    // One close from the early end and one from the finished ad: closing is reported with or
    // without a reward.
    EXPECT_EQ(w.closes, 2);
}

TEST(SimulatedAdService, BannerStripLoadsAndGoes) {
    TestWorld world;
    auto& ads = simulated(world);
    auto banner = ads.createBanner("unit-b", AdSize::Banner, AdPosition::Top);
    banner->load();
    EXPECT_FALSE(banner->isLoaded());
    world.runFrames(1);
    EXPECT_TRUE(banner->isLoaded());
    ASSERT_EQ(ads.banner(), banner.get());
    // Takes effect at once; no frame runs before the next check.
    banner->destroy();
    EXPECT_EQ(ads.banner(), nullptr);
    banner.reset();
    auto other = ads.createBanner("unit-b", AdSize::Banner, AdPosition::Top);
    other->load();
    // The load is still waiting for its frame when the banner goes, so the answer must cope with a
    // banner that no longer exists.
    other.reset();  // released before its answer
    world.runFrames(1);
    EXPECT_EQ(ads.banner(), nullptr);
}

TEST(ScriptedAdService, ScriptedOutcomes) {
    TestWorld world;
    ScriptedAdService ads(world.engine());
    Watcher w;
    // Applies to the next load alone; the loads after it succeed without any script.
    ads.pushFailure("No fill.");
    ads.loadInterstitial("i", w.onInterstitial());
    world.runFrames(1);
    EXPECT_FALSE(w.interstitial);
    EXPECT_EQ(w.error, "No fill.");

    ads.loadRewarded("r", w.onRewarded());
    world.runFrames(1);
    ASSERT_TRUE(w.rewarded);
    w.rewarded->show(w.onReward());
    EXPECT_TRUE(ads.showing());
    ads.finishWithReward({"coins", 10});
    EXPECT_EQ(w.rewards, 0);
    world.runFrames(1);
    EXPECT_EQ(w.rewards, 1);
    EXPECT_EQ(w.lastReward.amount, 10);
    EXPECT_EQ(w.closes, 1);

    ads.loadRewarded("r", w.onRewarded());
    world.runFrames(1);
    w.rewarded->show(w.onReward());
    ads.closeWithoutReward();
    world.runFrames(1);
    // Still 1 from the ad before, while the close is counted.
    EXPECT_EQ(w.rewards, 1);
    EXPECT_EQ(w.closes, 2);

    ads.loadRewarded("r", w.onRewarded());
    world.runFrames(1);
    w.rewarded->destroy();
    EXPECT_FALSE(w.rewarded->canShow());
    // Showing a destroyed ad does nothing: no ad is on screen afterwards.
    w.rewarded->show(w.onReward());
    EXPECT_FALSE(ads.showing());
    // Requests are listed in order as kind and unit, including the one that failed and the one
    // whose ad was destroyed unseen.
    EXPECT_EQ(ads.requests(), (std::vector<std::string>{"interstitial:i", "rewarded:r", "rewarded:r", "rewarded:r"}));
}
