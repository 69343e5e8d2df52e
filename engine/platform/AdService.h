#pragma once
// Our own interface to an advertising service: a banner, interstitial and rewarded advertisements. Every
// callback and event (load results, rewards, closing) arrives through the engine's main-thread queue, never
// inside the call that caused it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

enum class AdSize { Banner };  // the standard 320 x 50 banner
enum class AdPosition { Top, Bottom };

struct AdReward {
    std::string type;
    double amount = 0;
};

class BannerAd {
public:
    virtual ~BannerAd() = default;
    // Requests an advertisement for the banner; it shows once one arrives.
    virtual void load() = 0;
    // Removes the banner; later calls on it do nothing.
    virtual void destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isDestroyed() const = 0;
    virtual const std::string& unitId() const = 0;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool canShow() const = 0;
    virtual void destroy() = 0;
    // The service's description of the response that filled this advertisement.
    virtual std::string responseInfo() const = 0;
    // Raised when the player closes the advertisement (after any reward).
    Event<> closed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    using RewardCallback = std::function<void(const AdReward&)>;
    // `onReward` is called once, when the player has earned the reward; closing early earns nothing.
    virtual void show(RewardCallback onReward) = 0;
};

class AdService : public Service {
public:
    // Either the advertisement or an error text (never both).
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::string& error)>;

    virtual void initialize() = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, LoadCallback<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& unitId, LoadCallback<RewardedAd> done) = 0;
};

}  // namespace engine
