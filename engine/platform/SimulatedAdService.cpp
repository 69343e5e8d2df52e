/*
 * Fills or refuses ad requests by the AdFill setting and uses a timed AdPlaceholder as the ad
 * screen. A load decides its fill at once and posts the answer to the main-thread queue. Showing a
 * filled ad puts a placeholder into Shared; poll() counts it down and, once closing is requested,
 * ends the ad through finishServiceAd(). Ads reach Shared through a weak pointer, so one that
 * outlives the service shows nothing.
 */
#include "engine/platform/SimulatedAdService.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/ServiceAds.h"

namespace engine {

std::optional<AdFill> AdFill::parse(std::string_view text) {
    if (text == "always") return always();
    if (text == "never") return never();
    double ratio = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ratio);
    // The whole text must be a number: "0.25" passes, while "0.25x" leaves end short of the last
    // character. The range test is negated so that NaN, which fails every comparison, is refused
    // too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(ratio >= 0 && ratio <= 1))
        return std::nullopt;
    return share(ratio);
}

AdFill AdFill::fromEnvironment() {
    const char* text = std::getenv(environmentVariable);
    if (!text) return always();
    if (auto fill = parse(text)) return *fill;
    Log::warning(environmentVariable, "=\"", text, "\" is not \"always\", \"never\" or a share from 0 to 1; "
                 "advertisements always fill");
    return always();
}

struct SimulatedAdService::Shared {
    std::unique_ptr<AdPlaceholder> placeholder;
    std::shared_ptr<ServiceAdState> showing;
    // Weak, so the game alone decides how long the banner lives.
    std::weak_ptr<BannerAd> banner;
    double lastTime = 0;
};

SimulatedAdService::SimulatedAdService(Engine& engine, AdFill fill, uint64_t seed)
    : engine_(engine), fill_(fill), random_(seed), shared_(std::make_shared<Shared>()) {}

SimulatedAdService::~SimulatedAdService() = default;

bool SimulatedAdService::fills() {
    switch (fill_.mode) {
        case AdFill::Mode::Always: return true;
        case AdFill::Mode::Never: return false;
        // The draw lies from 0 up to but not including 1, so a ratio of 0 never fills and 1 fills
        // each time. The same seed repeats the same sequence of answers.
        case AdFill::Mode::Ratio: return std::uniform_real_distribution<double>(0, 1)(random_) < fill_.ratio;
    }
    return false;
}

std::shared_ptr<BannerAd> SimulatedAdService::createBanner(const std::string& unitId, AdSize, AdPosition position) {
    if (auto old = shared_->banner.lock()) old->destroy();  // one banner on screen at a time
    // The fill is asked for at each load of the banner, not here, so a later setFill() also
    // affects a banner that already exists.
    auto banner = std::make_shared<ServiceBanner>(engine_, unitId, [this] { return fills(); });
    shared_->banner = banner;
    bannerPosition_ = position;
    return banner;
}

template <class Ad>
void SimulatedAdService::load(const std::string& unitId, bool rewarded, LoadCallback<Ad> done) {
    bool filled = fills();
    std::shared_ptr<Ad> ad;
    if (filled) {
        auto state = std::make_shared<ServiceAdState>();
        state->unitId = unitId;
        state->rewarded = rewarded;
        state->responseInfo = "Simulated response for " + unitId + " (no network)";
        // A shared pointer here would close a ring while the ad is on screen: Shared holds the
        // state, the state holds this hook, and the hook would hold Shared.
        std::weak_ptr<Shared> weakShared = shared_;
        state->present = [weakShared, rewarded](const std::shared_ptr<ServiceAdState>& s) {
            auto shared = weakShared.lock();
            if (!shared || shared->placeholder) return;
            auto kind = rewarded ? AdPlaceholder::Kind::Rewarded : AdPlaceholder::Kind::Interstitial;
            shared->placeholder = std::make_unique<AdPlaceholder>(kind, s->unitId, placeholderSeconds);
            shared->showing = s;
        };
        ad = std::static_pointer_cast<Ad>(makeServiceAd(state));
    }
    engine_.mainThread().post([done = std::move(done), ad] {
        if (done) done(ad, ad ? std::string() : std::string("No fill (simulated)"));
    });
}

void SimulatedAdService::loadInterstitial(const std::string& unitId, LoadCallback<InterstitialAd> done) {
    load<InterstitialAd>(unitId, false, std::move(done));
}

void SimulatedAdService::loadRewarded(const std::string& unitId, LoadCallback<RewardedAd> done) {
    load<RewardedAd>(unitId, true, std::move(done));
}

void SimulatedAdService::poll() {
    // The countdown runs on the unscaled frame clock: a paused game still counts down its advertisement.
    double now = engine_.time().unscaledTime;
    double dt = now - shared_->lastTime;
    // Updated even with no placeholder up, so idle time is not charged to the next ad. If polls
    // ran until 100.0 and an ad is then shown, a poll at 100.02 ticks 0.02 seconds, not 100.02.
    shared_->lastTime = now;
    auto& placeholder = shared_->placeholder;
    if (!placeholder) return;
    // A clock that went backwards counts as no time passed.
    placeholder->tick(dt > 0 ? dt : 0);
    if (!placeholder->closeRequested()) return;
    std::optional<AdReward> reward;
    if (placeholder->earned()) reward = AdReward{rewardType, rewardAmount};
    // Needs the state, so it runs before showing is reset. Clearing the placeholder afterwards
    // lets the next ad be presented.
    finishServiceAd(engine_, shared_->showing, reward);
    placeholder.reset();
    shared_->showing.reset();
}

AdPlaceholder* SimulatedAdService::placeholder() { return shared_->placeholder.get(); }

BannerAd* SimulatedAdService::banner() {
    auto b = shared_->banner.lock();
    // The returned pointer does not keep the banner alive; it is good only while the game holds
    // the banner.
    return b && !b->isDestroyed() ? b.get() : nullptr;
}

}  // namespace engine
