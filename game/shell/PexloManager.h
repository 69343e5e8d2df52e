#pragma once
// Advertisements: the edition's unit identifiers, the top banner until a profile is created or a drive or the
// dealership starts, one interstitial per run, and rewarded advertisements for four rewards (rent the selected
// truck, a spin of the prize wheel, a free tow with 10 litres, 10 litres of fuel). The tester flag grants
// the rewards without an advertisement.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AdService;
class BannerAd;
class InterstitialAd;
class RewardedAd;
}  // namespace engine

namespace game {

class SelecaoCarro;
class SpinWheel;
class Guincho;
class Gasolina;

class PexloManager : public engine::Component {
public:
    PexloManager() = default;
    // A copy keeps the settings, not the advertisements it holds.
    PexloManager(const PexloManager& o);

    engine::Ref<SelecaoCarro> selecao;
    engine::Ref<SpinWheel> roleta;
    engine::Ref<Guincho> guincho;
    engine::Ref<engine::GameObject> erroMensagem;
    bool quindaraLite = false;
    bool halven = false;
    bool ad = false;  // tester flag
    std::string BannerZOLVOffline, IntersticialZOLVOffline, PremiadoZOLVOffline;
    std::string BannerZOLVLite, intersticialZOLVtruckLite, premiadoZOLVLite;
    // The default and the second edition's identifiers, copied into the "Offline" fields at creation.
    std::string bannerPadrao, intersticialPadrao, premiadoPadrao;
    std::string bannerHalven, intersticialHalven, premiadoHalven;
    std::string adUnitId;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowRewardedAd();
    void watchAdRoleta();
    void chamarGuincho();
    void abastecerAds();
    void DestroyAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    void LoadInterstitialAd();
    void LoadAd();

    bool hasBanner() const { return banner_ != nullptr; }
    bool hasInterstitial() const { return interstitial_ != nullptr; }
    bool hasRewarded() const { return rewarded_ != nullptr; }

private:
    std::string bannerId() const;
    std::string interstitialId() const;
    std::string rewardedId() const;
    engine::AdService* service() const;
    void requestInterstitial();
    void requestRewarded();
    // The shape every reward button shares: tester grant, a shown advertisement, or the notice.
    void rewardedAction(const std::function<void()>& testerReward, const std::function<void()>& earnedReward);
    Gasolina* fuelOfCurrentTruck() const;
    void unlockSelectedTruck();

    std::shared_ptr<engine::BannerAd> banner_;
    std::shared_ptr<engine::InterstitialAd> interstitial_;
    std::shared_ptr<engine::RewardedAd> rewarded_;
    bool rewardedLoading_ = false;  // a rewarded request is on its way
};

}  // namespace game
