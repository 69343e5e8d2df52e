#pragma once
// Advertising service for tests: each load is answered from a script (loaded or failed), and a shown
// advertisement waits until the test says how it ended (rewarded, or closed without a reward). Everything
// arrives through the main-thread queue, like a real service.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdService.h"

namespace engine {

struct ServiceAdState;

class ScriptedAdService : public AdService {
public:
    struct Outcome {
        bool loaded = true;
        std::string error;         // the failure text when not loaded
        std::string responseInfo = "scripted response";
    };

    explicit ScriptedAdService(Engine& engine) : engine_(engine) {}

    // Outcome of the next interstitial or rewarded loads, in order; unscripted loads succeed.
    void pushLoad(Outcome outcome) { script_.push_back(std::move(outcome)); }
    void pushFailure(std::string error) { script_.push_back({false, std::move(error), {}}); }

    // Ends the advertisement on screen: with a reward (then closed), or closed without one.
    void finishWithReward(AdReward reward = {"Reward", 1});
    void closeWithoutReward();
    bool showing() const { return showing_ != nullptr; }

    void initialize() override { ++initializeCalls_; }
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& unitId, LoadCallback<InterstitialAd> done) override;
    void loadRewarded(const std::string& unitId, LoadCallback<RewardedAd> done) override;

    int initializeCalls() const { return initializeCalls_; }
    // Unit identifiers of every request, prefixed "banner:", "interstitial:" or "rewarded:".
    const std::vector<std::string>& requests() const { return requests_; }
    const std::vector<std::shared_ptr<BannerAd>>& banners() const { return banners_; }

private:
    Outcome nextOutcome();
    template <class Ad>
    void load(const std::string& unitId, bool rewarded, LoadCallback<Ad> done);

    Engine& engine_;
    std::deque<Outcome> script_;
    std::vector<std::string> requests_;
    std::vector<std::shared_ptr<BannerAd>> banners_;
    std::shared_ptr<ServiceAdState> showing_;
    int initializeCalls_ = 0;
};

}  // namespace engine
