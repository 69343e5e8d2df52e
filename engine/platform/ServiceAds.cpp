/*
 * Carries out the steps that service-run ads share, whatever puts them on screen. show() marks the
 * common ServiceAdState as shown and passes it to the service's present hook; when the ad ends,
 * the service calls finishServiceAd() with the same state, which posts the reward and then the
 * closed event.
 */
#include "engine/platform/ServiceAds.h"

#include "engine/core/Log.h"

namespace engine {

void ServiceBanner::load() {
    if (destroyed_) return;
    bool filled = !fills_ || fills_();
    engine_.mainThread().post([this, alive = std::weak_ptr<bool>(alive_), filled] {
        // The weak pointer is tested first: if the banner is gone, reading destroyed_ would touch
        // freed memory.
        if (alive.expired() || destroyed_) return;
        loaded_ = filled;
        if (!filled) Log::info("Banner ", unitId_, ": no fill");
    });
}

void ServiceInterstitial::show() {
    if (!canShow()) return;
    // Set before presenting, so canShow() is already false if the hook leads back here.
    state_->shown = true;
    if (state_->present) state_->present(state_);
}

void ServiceRewarded::show(RewardCallback onReward) {
    if (!canShow()) return;
    state_->shown = true;
    state_->onReward = std::move(onReward);
    if (state_->present) state_->present(state_);
}

std::shared_ptr<FullScreenAd> makeServiceAd(const std::shared_ptr<ServiceAdState>& state) {
    std::shared_ptr<FullScreenAd> ad;
    if (state->rewarded)
        ad = std::make_shared<ServiceRewarded>(state);
    else
        ad = std::make_shared<ServiceInterstitial>(state);
    // The ad owns the state, so the link back must be weak or neither would ever be freed.
    state->ad = ad;
    return ad;
}

void finishServiceAd(Engine& engine, const std::shared_ptr<ServiceAdState>& state, std::optional<AdReward> reward) {
    // A reward passed for an interstitial is dropped, and the callback is moved out so it can run
    // only once.
    if (reward && state->rewarded && state->onReward)
        engine.mainThread().post([done = std::move(state->onReward), r = *reward] { done(r); });
    state->onReward = nullptr;
    engine.mainThread().post([weak = state->ad] {
        if (auto ad = weak.lock()) ad->closed.invoke();
    });
}

}  // namespace engine
