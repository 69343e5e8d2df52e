#pragma once
// The desktop advertising service: no network. Loads are filled or not by the fill setting (always, never,
// or a share of the requests); a shown advertisement is an AdPlaceholder with a countdown that poll() runs
// on the frame clock; banners are a strip that the widget layer draws while `banner()` is loaded.
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdPlaceholder.h"
#include "engine/platform/AdService.h"

namespace engine {

struct AdFill {
    enum class Mode { Always, Never, Ratio } mode = Mode::Always;
    double ratio = 1;  // share of requests filled, for Mode::Ratio

    static AdFill always() { return {}; }
    static AdFill never() { return {Mode::Never, 0}; }
    static AdFill share(double r) { return {Mode::Ratio, r}; }
    // "always", "never" or a share from 0 to 1 ("0.25"); nothing for any other text.
    static std::optional<AdFill> parse(std::string_view text);
    // The fill named by the environment variable `environmentVariable`, so a person running the game can try
    // both outcomes; always when it is unset, and when it names no fill (logged).
    static AdFill fromEnvironment();
    static constexpr const char* environmentVariable = "TRUCKGAME_AD_FILL";
};

class SimulatedAdService : public AdService {
public:
    static constexpr double placeholderSeconds = 5;
    static constexpr const char* rewardType = "Reward";
    static constexpr double rewardAmount = 1;

    explicit SimulatedAdService(Engine& engine, AdFill fill = AdFill::fromEnvironment(), uint64_t seed = 1);
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    void setFill(AdFill fill) { fill_ = fill; }
    const AdFill& fill() const { return fill_; }

    void initialize() override {}
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& unitId, LoadCallback<InterstitialAd> done) override;
    void loadRewarded(const std::string& unitId, LoadCallback<RewardedAd> done) override;
    void poll() override;

    // The placeholder on screen, or null.
    AdPlaceholder* placeholder();
    // The live banner (loaded or not), or null.
    BannerAd* banner();
    AdPosition bannerPosition() const { return bannerPosition_; }

    struct Shared;

private:
    bool fills();
    template <class Ad>
    void load(const std::string& unitId, bool rewarded, LoadCallback<Ad> done);

    Engine& engine_;
    AdFill fill_;
    std::mt19937_64 random_;
    std::shared_ptr<Shared> shared_;
    AdPosition bannerPosition_ = AdPosition::Top;
};

}  // namespace engine
