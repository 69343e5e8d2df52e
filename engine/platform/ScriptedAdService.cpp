/*
 * Answers interstitial and rewarded loads from a queue of scripted outcomes and holds a shown ad
 * until the test ends it. A load records its request and takes its outcome at once, but the
 * callback runs later from the main-thread queue. Showing a filled ad stores its state in
 * showing_; finishWithReward() or closeWithoutReward() then hands that state to finishServiceAd()
 * and clears it.
 */
#include "engine/platform/ScriptedAdService.h"

#include "engine/platform/ServiceAds.h"

namespace engine {
ScriptedAdService::Outcome ScriptedAdService::nextOutcome() {
    if (script_.empty()) return {};
    Outcome o = std::move(script_.front());
    script_.pop_front();
    return o;
}

std::shared_ptr<BannerAd> ScriptedAdService::createBanner(const std::string& unitId, AdSize, AdPosition) {
    requests_.push_back("banner:" + unitId);
    // With no fills function the banner's loads succeed, and they take nothing from the script.
    auto banner = std::make_shared<ServiceBanner>(engine_, unitId, nullptr);
    banners_.push_back(banner);
    return banner;
}

template <class Ad>
void ScriptedAdService::load(const std::string& unitId, bool rewarded, LoadCallback<Ad> done) {
    requests_.push_back((rewarded ? "rewarded:" : "interstitial:") + unitId);
    Outcome outcome = nextOutcome();
    std::shared_ptr<Ad> ad;
    if (outcome.loaded) {
        auto state = std::make_shared<ServiceAdState>();
        state->unitId = unitId;
        state->rewarded = rewarded;
        state->responseInfo = outcome.responseInfo;
        // The hook keeps a plain pointer to this service, so the service must outlive every ad
        // that can still be shown.
        state->present = [this](const std::shared_ptr<ServiceAdState>& s) { showing_ = s; };
        ad = std::static_pointer_cast<Ad>(makeServiceAd(state));
    }
    engine_.mainThread().post([done = std::move(done), ad, error = outcome.error] {
        // A null ad comes with a text that is not empty: a scripted failure without one reports
        // "No fill".
        if (done) done(ad, ad ? std::string() : (error.empty() ? std::string("No fill") : error));
    });
}

void ScriptedAdService::loadInterstitial(const std::string& unitId, LoadCallback<InterstitialAd> done) {
    load<InterstitialAd>(unitId, false, std::move(done));
}

void ScriptedAdService::loadRewarded(const std::string& unitId, LoadCallback<RewardedAd> done) {
    load<RewardedAd>(unitId, true, std::move(done));
}

void ScriptedAdService::finishWithReward(AdReward reward) {
    if (!showing_) return;
    finishServiceAd(engine_, showing_, reward);
    showing_.reset();
}

void ScriptedAdService::closeWithoutReward() {
    if (!showing_) return;
    finishServiceAd(engine_, showing_, std::nullopt);
    showing_.reset();
}

}  // namespace engine
