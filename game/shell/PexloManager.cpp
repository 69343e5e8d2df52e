/*
 * Requests and holds a banner, an interstitial and a rewarded advertisement, and pays game rewards
 * through the rewarded one. awake settles the unit identifiers and start makes the first requests;
 * full-screen loads end in callbacks that store the advertisement or log the error. The reward
 * methods differ in what they grant: each hands its grants to rewardedAction, which pays a tester
 * at once, shows a loaded advertisement, or puts up the notice.
 */
#include "game/shell/PexloManager.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "game/freight/Gasolina.h"
#include "game/freight/Guincho.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/SpinWheel.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

// Settings are listed by hand because the advertisement handles are shared pointers: a default
// copy would share them, and one manager's onDestroy would destroy what the other still holds. A
// new setting must be added here too, or copies take its default.
PexloManager::PexloManager(const PexloManager& o)
    : engine::Component(o),
      selecao(o.selecao),
      roleta(o.roleta),
      guincho(o.guincho),
      erroMensagem(o.erroMensagem),
      quindaraLite(o.quindaraLite),
      halven(o.halven),
      ad(o.ad),
      BannerZOLVOffline(o.BannerZOLVOffline),
      IntersticialZOLVOffline(o.IntersticialZOLVOffline),
      PremiadoZOLVOffline(o.PremiadoZOLVOffline),
      BannerZOLVLite(o.BannerZOLVLite),
      intersticialZOLVtruckLite(o.intersticialZOLVtruckLite),
      premiadoZOLVLite(o.premiadoZOLVLite),
      bannerPadrao(o.bannerPadrao),
      intersticialPadrao(o.intersticialPadrao),
      premiadoPadrao(o.premiadoPadrao),
      bannerHalven(o.bannerHalven),
      intersticialHalven(o.intersticialHalven),
      premiadoHalven(o.premiadoHalven),
      adUnitId(o.adUnitId) {}

void PexloManager::onDestroy() {
    // The scene is going (a reload starts a new banner): nothing of this run stays on screen.
    if (banner_) banner_->destroy();
    if (interstitial_) interstitial_->destroy();
    if (rewarded_) rewarded_->destroy();
    banner_.reset();
    interstitial_.reset();
    rewarded_.reset();
}

engine::AdService* PexloManager::service() const { return engine().service<engine::AdService>(); }

// Overwrites whatever the Offline fields held. It must run before start, whose requests read them
// through the identifier getters. The halven block comes second so that it replaces the default
// set.
void PexloManager::awake() {
    if (quindaraLite) {
        BannerZOLVOffline = BannerZOLVLite;
        IntersticialZOLVOffline = intersticialZOLVtruckLite;
        PremiadoZOLVOffline = premiadoZOLVLite;
    } else {
        BannerZOLVOffline = bannerPadrao;
        IntersticialZOLVOffline = intersticialPadrao;
        PremiadoZOLVOffline = premiadoPadrao;
    }
    if (halven) {
        BannerZOLVOffline = bannerHalven;
        IntersticialZOLVOffline = intersticialHalven;
        PremiadoZOLVOffline = premiadoHalven;
    }
}

// The light edition wins when both edition flags are set.
std::string PexloManager::bannerId() const { return quindaraLite ? BannerZOLVLite : BannerZOLVOffline; }
std::string PexloManager::interstitialId() const {
    return quindaraLite ? intersticialZOLVtruckLite : IntersticialZOLVOffline;
}
std::string PexloManager::rewardedId() const { return quindaraLite ? premiadoZOLVLite : PremiadoZOLVOffline; }

void PexloManager::start() {
    auto* ads = service();
    if (!ads) {
        engine::Log::warning("No advertising service: advertisements are off");
        return;
    }
    ads->initialize();

    adUnitId = bannerId();
    engine::Log::info("Creating banner view");
    if (banner_) banner_->destroy();
    banner_ = ads->createBanner(adUnitId, engine::AdSize::Banner, engine::AdPosition::Top);

    adUnitId = interstitialId();
    engine::Log::info("Creating interstitial view");
    requestInterstitial();

    // The rewarded identifier goes in last and stays: requestRewarded reads adUnitId itself, so
    // every later reload relies on this field being left as it is here.
    adUnitId = rewardedId();
    requestRewarded();

    LoadAd();
}

void PexloManager::LoadAd() {
    engine::Log::info("Loading banner ad.");
    if (banner_) banner_->load();
}

void PexloManager::DestroyAd() {
    if (!banner_) return;
    engine::Log::info("Destroying banner view.");
    banner_->destroy();
    banner_.reset();
}

// Drops the held interstitial first, so while the request runs, or after it fails,
// ShowInterstitialAd finds none and logs an error instead.
void PexloManager::requestInterstitial() {
    auto* ads = service();
    if (!ads) return;
    if (interstitial_) interstitial_->destroy();
    interstitial_.reset();
    engine::Log::info("Loading the interstitial ad.");
    // The load may end after this component is gone, so the callback holds a Ref and tests it
    // rather than using a bare this.
    engine::Ref<PexloManager> self(this);
    ads->loadInterstitial(interstitialId(), [self](std::shared_ptr<engine::InterstitialAd> loaded,
                                                   const std::string& error) {
        if (!self) return;
        if (!loaded) {
            engine::Log::error("interstitial ad failed to load an ad with error : ", error);
            return;
        }
        engine::Log::info("Interstitial ad loaded with response : ", loaded->responseInfo());
        self->interstitial_ = std::move(loaded);
    });
}

void PexloManager::requestRewarded() {
    auto* ads = service();
    if (!ads) return;
    if (rewarded_) rewarded_->destroy();
    rewarded_.reset();
    engine::Log::info("Loading the rewarded ad.");
    // Raised before the call, so a callback that ran at once would still leave it cleared. Success
    // and failure both clear it; otherwise rewardedAction would stop requesting replacements.
    rewardedLoading_ = true;
    engine::Ref<PexloManager> self(this);
    ads->loadRewarded(adUnitId, [self](std::shared_ptr<engine::RewardedAd> loaded, const std::string& error) {
        if (!self) return;
        self->rewardedLoading_ = false;
        if (!loaded) {
            engine::Log::error("Rewarded ad failed to load an ad with error : ", error);
            return;
        }
        engine::Log::info("Rewarded ad loaded with response : ", loaded->responseInfo());
        self->rewarded_ = std::move(loaded);
    });
}

void PexloManager::LoadRewardedAd() { requestRewarded(); }

// Requests with the interstitial identifier; the rewarded one would load the wrong kind of advertisement.
void PexloManager::LoadInterstitialAd() { requestInterstitial(); }

void PexloManager::ShowInterstitialAd() {
    if (interstitial_ && interstitial_->canShow()) {
        engine::Log::info("Showing interstitial ad.");
        interstitial_->show();
    } else {
        engine::Log::error("Interstitial ad is not ready yet.");
    }
}

// Takes two grants because a tester's may differ from the earned one, as in chamarGuincho. The
// tester grant runs before this returns; the earned one runs only from the reward callback, so an
// advertisement closed without a reward pays nothing.
void PexloManager::rewardedAction(const std::function<void()>& testerReward,
                                  const std::function<void()>& earnedReward) {
    if (ad) {
        engine::Log::info("Tester build - anúncio ignorado, recompensa liberada.");
        testerReward();
        return;
    }
    if (rewarded_ && rewarded_->canShow()) {
        engine::Ref<PexloManager> self(this);
        // Closing, with or without the reward, requests the next one; otherwise one early close would leave
        // every reward button without an advertisement for the rest of the run.
        rewarded_->closed.add(*this, [self] {
            if (self) self->LoadRewardedAd();
        });
        // earnedReward is copied into the callback because the caller's function object may be
        // gone when the reward arrives. The grants capture a bare this, so self must be tested
        // before they are called.
        rewarded_->show([self, earnedReward](const engine::AdReward& reward) {
            if (!self) return;
            std::ostringstream amount;
            amount << reward.amount;
            engine::Log::info("Rewarded ad rewarded the user. Type: ", reward.type, ", amount: ", amount.str(), ".");
            earnedReward();
        });
        return;
    }
    if (erroMensagem) erroMensagem->setActive(true);
    // Five presses during one load show the notice each time but send no further request.
    if (!rewardedLoading_) LoadRewardedAd();
}

Gasolina* PexloManager::fuelOfCurrentTruck() const {
    if (!selecao || !selecao->vehiclePrefab) return nullptr;
    return selecao->vehiclePrefab->getComponent<Gasolina>();
}

void PexloManager::unlockSelectedTruck() {
    if (!selecao) return;
    const int index = selecao->indexVehicle;
    // Vector indexing does not check its range, so the index is tested first: with 5 flags, index
    // 4 unlocks the last truck and index 5 is logged and refused.
    if (index < 0 || size_t(index) >= selecao->isDesbloqueado.size()) {
        engine::Log::error("PexloManager: no unlock flag for truck ", index, " (", selecao->isDesbloqueado.size(),
                           " flags); the rent is skipped");
        return;
    }
    selecao->isDesbloqueado[size_t(index)] = true;
    selecao->UpdateHUD();
}

void PexloManager::ShowRewardedAd() {
    auto reward = [this] { unlockSelectedTruck(); };
    rewardedAction(reward, reward);
}

void PexloManager::watchAdRoleta() {
    auto reward = [this] {
        if (roleta) roleta->Girar();
    };
    rewardedAction(reward, reward);
}

// The tester grant only tows; the earned grant tows and then refuels the current truck if it has a
// fuel component. Without a guincho neither does anything.
void PexloManager::chamarGuincho() {
    rewardedAction(
        [this] {
            if (guincho) guincho->guinchoGratis();
        },
        [this] {
            if (!guincho) return;
            guincho->guinchoGratis();
            if (auto* fuel = fuelOfCurrentTruck()) fuel->refuelAds();
        });
}

void PexloManager::abastecerAds() {
    auto reward = [this] {
        auto* fuel = fuelOfCurrentTruck();
        // Leaving here keeps the out-of-fuel popup up when nothing was refuelled.
        if (!fuel) return;
        fuel->refuelAds();
        if (selecao && selecao->hudGame && selecao->hudGame->withoutfuelPopUp)
            selecao->hudGame->withoutfuelPopUp->setActive(false);
    };
    rewardedAction(reward, reward);
}

}  // namespace game
