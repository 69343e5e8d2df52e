#pragma once
// Full-screen advertisements whose showing is run by their service (the simulated and the scripted one): the
// advertisement records that it was asked to show, and the service ends it with finish().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AdService.h"

namespace engine {

struct ServiceAdState {
    std::string unitId;
    std::string responseInfo;
    bool rewarded = false;
    bool shown = false;
    bool destroyed = false;
    RewardedAd::RewardCallback onReward;
    std::weak_ptr<FullScreenAd> ad;  // for the closed event; the game may have let the ad go
    // Called by show(): the service puts the advertisement on screen.
    std::function<void(const std::shared_ptr<ServiceAdState>&)> present;
};

class ServiceInterstitial : public InterstitialAd {
public:
    explicit ServiceInterstitial(std::shared_ptr<ServiceAdState> s) : state_(std::move(s)) {}
    bool canShow() const override { return !state_->shown && !state_->destroyed; }
    void show() override;
    void destroy() override { state_->destroyed = true; }
    std::string responseInfo() const override { return state_->responseInfo; }

private:
    std::shared_ptr<ServiceAdState> state_;
};

class ServiceRewarded : public RewardedAd {
public:
    explicit ServiceRewarded(std::shared_ptr<ServiceAdState> s) : state_(std::move(s)) {}
    bool canShow() const override { return !state_->shown && !state_->destroyed; }
    void show(RewardCallback onReward) override;
    void destroy() override { state_->destroyed = true; }
    std::string responseInfo() const override { return state_->responseInfo; }

private:
    std::shared_ptr<ServiceAdState> state_;
};

// A banner whose load is answered in a later frame, filled or not as `fills` says at the time of the load.
class ServiceBanner : public BannerAd {
public:
    ServiceBanner(Engine& engine, std::string unitId, std::function<bool()> fills)
        : engine_(engine), unitId_(std::move(unitId)), fills_(std::move(fills)) {}
    void load() override;
    void destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }
    bool isLoaded() const override { return loaded_; }
    bool isDestroyed() const override { return destroyed_; }
    const std::string& unitId() const override { return unitId_; }

private:
    Engine& engine_;
    std::string unitId_;
    std::function<bool()> fills_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers posted after this banner went are dropped
};

// Makes the advertisement for a filled load.
std::shared_ptr<FullScreenAd> makeServiceAd(const std::shared_ptr<ServiceAdState>& state);
// Ends a shown advertisement: the reward (when earned and rewarded), then the closed event, both through the
// main-thread queue.
void finishServiceAd(Engine& engine, const std::shared_ptr<ServiceAdState>& state, std::optional<AdReward> reward);

}  // namespace engine
