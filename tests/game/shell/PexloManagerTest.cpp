/*
 * Drives the advertisement component through a scripted service, so that each test decides which
 * loads succeed and when an advertisement ends. AdWorld registers that service and builds a scene
 * with one target for each reward: a lockable vehicle, a wheel, a tow and a fuel tank. Tests queue
 * load results first, then call start(), whose requests consume them in order, and run a frame so
 * that the results arrive. After that they press a reward, finish or close the advertisement, and
 * check the effect together with the log and the list of requests.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/freight/Gasolina.h"
#include "game/freight/Guincho.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/PexloManager.h"
#include "game/shell/SpinWheel.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/shell/ShellWorld.h"

using engine::GameObject;
using shell_test::ShellWorld;

namespace {
// Counting these two lines tells the reward paths apart: the first follows a finished
// advertisement, the second a press while `ad` is set.
const char* rewardLine = "Rewarded ad rewarded the user. Type: Reward, amount: 1.";
const char* testerLine = "Tester build - anúncio ignorado, recompensa liberada.";

struct AdWorld : ShellWorld {
    engine::ScriptedAdService* ads = nullptr;
    game::PexloManager* pexlo = nullptr;
    game::SelecaoCarro* selecao = nullptr;
    game::SpinWheel* wheel = nullptr;
    game::Gasolina* fuel = nullptr;
    GameObject* notice = nullptr;
    GameObject* withoutFuel = nullptr;

    // `setup` adjusts the advertisement component before the scene starts.
    explicit AdWorld(std::function<void(game::PexloManager&)> setup = {}) {
        // The service has to be in place before start(), because the component sends its first
        // requests while the scene loads. The kept pointer does not own it; the engine does.
        ads = &static_cast<engine::ScriptedAdService&>(engine().setService<engine::AdService>(
            std::make_unique<engine::ScriptedAdService>(engine())));
        if (setup) setupHook = std::move(setup);
    }
    std::function<void(game::PexloManager&)> setupHook;

    // Kept apart from the constructor so that a test can queue load results on `ads` before the
    // start-up requests use them.
    void start() {
        load([this](engine::Scene& scene) {
            GameObject* hudObject = scene.createObject("HUD");
            auto* hud = hudObject->addComponent<game::HUDGame>();
            withoutFuel = scene.createObject("WithoutFuel");
            hud->withoutfuelPopUp = withoutFuel;
            notice = scene.createObject("ErroMensagem");
            notice->setActive(false);
            GameObject* truck = scene.createObject("Truck");
            fuel = truck->addComponent<game::Gasolina>();
            fuel->capacity = 100;
            fuel->amount = 50;
            GameObject* shell = scene.createObject("GameShell");
            selecao = scene.createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
            selecao->hudGame = hud;
            // Two locked vehicles with index 1 selected: a rent must set the second flag and leave
            // the first alone.
            selecao->isDesbloqueado = {false, false};
            selecao->indexVehicle = 1;
            selecao->vehiclePrefab = truck;
            auto* dinheiro = shell->addComponent<game::Dinheiro>();
            dinheiro->chave = "0123456789ABCDEFGHIJKLMN";
            pexlo = shell->addComponent<game::PexloManager>();
            pexlo->selecao = selecao;
            pexlo->guincho = scene.createObject("Guincho")->addComponent<game::Guincho>();
            pexlo->erroMensagem = notice;
            pexlo->bannerPadrao = "banner-default";
            pexlo->intersticialPadrao = "interstitial-default";
            pexlo->premiadoPadrao = "rewarded-default";
            pexlo->BannerZOLVLite = "banner-lite";
            pexlo->intersticialZOLVtruckLite = "interstitial-lite";
            pexlo->premiadoZOLVLite = "rewarded-lite";
            pexlo->bannerHalven = "banner-halven";
            pexlo->intersticialHalven = "interstitial-halven";
            pexlo->premiadoHalven = "rewarded-halven";
            GameObject* wheelObject = scene.createObject("Roleta");
            wheelObject->addComponent<engine::RectTransform>();
            wheel = shell->addComponent<game::SpinWheel>();
            wheel->wheelImage = wheelObject->addComponent<engine::Image>();
            wheel->dinheiro = dinheiro;
            wheel->premiosDinheiro = {1, 2, 3, 4, 5, 6, 7, 8};
            wheel->pexlo = pexlo;
            pexlo->roleta = wheel;
            // Runs after the default wiring, so a test can replace or null a field set above, as
            // MissingTargetsSkipTheReward does with the tow and the wheel.
            if (setupHook) setupHook(*pexlo);
        });
    }
    size_t rewardedRequests() const {
        size_t n = 0;
        // rfind with position 0 matches at the very start or not at all, which makes it a prefix
        // test; the bool adds 0 or 1 to the count.
        for (auto& r : ads->requests()) n += r.rfind("rewarded:", 0) == 0;
        return n;
    }
};

enum class Reward { Rent, Wheel, Tow, Fuel };
const char* nameOf(Reward r) {
    // Indexed by the enum's value, so the names must stay in the order of Reward.
    const char* names[] = {"rent", "wheel", "tow", "fuel"};
    return names[int(r)];
}

void press(AdWorld& w, Reward r) {
    switch (r) {
        case Reward::Rent: w.pexlo->ShowRewardedAd(); break;
        case Reward::Wheel: w.pexlo->watchAdRoleta(); break;
        case Reward::Tow: w.pexlo->chamarGuincho(); break;
        case Reward::Fuel: w.pexlo->abastecerAds(); break;
    }
}

// Whether the reward's effect is there; `withFuel` is the tow's 10 litres.
void expectEffect(AdWorld& w, Reward r, bool granted, bool towFuel, const std::string& where) {
    switch (r) {
        case Reward::Rent:
            EXPECT_EQ(w.selecao->isDesbloqueado[1], granted) << where;
            // The vehicle that is not selected stays locked whether or not the reward was granted.
            EXPECT_FALSE(w.selecao->isDesbloqueado[0]) << where;
            break;
        case Reward::Wheel: EXPECT_EQ(w.wheel->isSpinning, granted) << where; break;
        case Reward::Tow:
            EXPECT_EQ(w.log().count("Guincho a caminho..."), granted ? 1 : 0) << where;
            // The tank starts at 50, so a tow that brings fuel leaves 60. Callers on the tester
            // path pass false for towFuel: there the tow is logged but the tank stays at 50.
            EXPECT_EQ(w.fuel->amount, granted && towFuel ? 60.0f : 50.0f) << where;
            break;
        case Reward::Fuel:
            EXPECT_EQ(w.fuel->amount, granted ? 60.0f : 50.0f) << where;
            // The pop-up starts visible, so seeing it hidden proves that refuelling closed it.
            EXPECT_EQ(w.withoutFuel->activeSelf(), !granted) << where;
            break;
    }
}
}  // namespace

TEST(PexloManager, EditionDecidesTheUnitIdentifiersOfEveryRequest) {
    struct Row {
        bool lite, halven;
        const char* edition;
    };
    // The last row sets both flags and expects the lite identifiers: lite takes precedence over
    // halven.
    for (Row row : {Row{false, false, "default"}, Row{true, false, "lite"}, Row{false, true, "halven"},
                    Row{true, true, "lite"}}) {
        AdWorld w([row](game::PexloManager& p) {
            p.quindaraLite = row.lite;
            p.halven = row.halven;
        });
        w.start();
        const std::string e = row.edition;
        // Start-up sends exactly three requests, in the order banner, interstitial, rewarded.
        // Tests that queue results rely on this order.
        EXPECT_EQ(w.ads->requests(),
                  (std::vector<std::string>{"banner:banner-" + e, "interstitial:interstitial-" + e,
                                            "rewarded:rewarded-" + e}))
            << row.lite << row.halven;
        EXPECT_EQ(w.pexlo->adUnitId, "rewarded-" + e);
        // Later requests keep to the edition.
        w.runFrames(1);
        w.pexlo->LoadRewardedAd();
        w.pexlo->LoadInterstitialAd();
        // Indices 0 to 2 are the start-up requests, so these two calls add entries 3 and 4.
        EXPECT_EQ(w.ads->requests()[3], "rewarded:rewarded-" + e);
        EXPECT_EQ(w.ads->requests()[4], "interstitial:interstitial-" + e);
    }
}

TEST(PexloManager, StartUpLogsAndLoadResultsArriveInALaterFrame) {
    AdWorld w;
    // Queued results go to the loads in request order: the interstitial takes the success and the
    // rewarded advertisement, requested after it, takes the failure.
    w.ads->pushLoad({true, "", "interstitial response"});
    w.ads->pushFailure("no fill here");
    w.start();
    for (const char* line : {"Creating banner view", "Creating interstitial view", "Loading the interstitial ad.",
                             "Loading the rewarded ad.", "Loading banner ad."})
        EXPECT_TRUE(w.log().contains(line)) << line;
    // Load results are held back until a frame runs, while the banner view exists as soon as it is
    // created.
    EXPECT_FALSE(w.pexlo->hasInterstitial());
    EXPECT_TRUE(w.pexlo->hasBanner());
    w.runFrames(1);
    EXPECT_TRUE(w.pexlo->hasInterstitial());
    EXPECT_FALSE(w.pexlo->hasRewarded());
    EXPECT_TRUE(w.log().contains("Interstitial ad loaded with response : interstitial response"));
    EXPECT_TRUE(w.log().contains("Rewarded ad failed to load an ad with error : no fill here"));
    EXPECT_EQ(w.ads->requests().size(), 3u);  // no retry
}

TEST(PexloManager, RewardFlowOverTesterReadyAndNotReady) {
    for (Reward r : {Reward::Rent, Reward::Wheel, Reward::Tow, Reward::Fuel}) {
        {
            const std::string where = std::string("tester, ") + nameOf(r);
            AdWorld w([](game::PexloManager& p) { p.ad = true; });
            w.start();
            w.runFrames(1);
            press(w, r);
            // Checked right after the press with no frame in between: on the tester path the
            // reward is granted inside the call itself.
            expectEffect(w, r, true, false, where);
            EXPECT_EQ(w.log().count(testerLine), 1) << where;
            EXPECT_FALSE(w.ads->showing()) << where;
            EXPECT_FALSE(w.notice->activeSelf()) << where;
            w.runFrames(2);
            // The one request is the start-up load. No advertisement was used up, so none is
            // requested to replace it.
            EXPECT_EQ(w.rewardedRequests(), 1u) << where;
        }
        {
            const std::string where = std::string("ready, ") + nameOf(r);
            AdWorld w;
            w.start();
            w.runFrames(1);
            press(w, r);
            // An ASSERT, because the steps below finish an advertisement and mean nothing if none
            // is showing.
            ASSERT_TRUE(w.ads->showing()) << where;
            expectEffect(w, r, false, true, where + " before the reward");
            w.ads->finishWithReward();
            // Finishing the advertisement does not grant the reward inside the callback; the
            // effect appears when the next frame runs. Code that reads the result straight after
            // the callback would still see the old state.
            expectEffect(w, r, false, true, where + " in the frame of the reward");
            w.runFrames(1);
            expectEffect(w, r, true, true, where);
            EXPECT_EQ(w.log().count(rewardLine), 1) << where;
            EXPECT_FALSE(w.notice->activeSelf()) << where;
            // One request from start-up and one for the replacement, sent once the shown
            // advertisement was used.
            EXPECT_EQ(w.rewardedRequests(), 2u) << where;
            EXPECT_FALSE(w.log().contains(testerLine)) << where;
        }
        {
            const std::string where = std::string("not ready, ") + nameOf(r);
            AdWorld w;
            w.ads->pushLoad({});  // the interstitial
            // Fails the start-up load of the rewarded advertisement. The queue is then empty, and
            // the later request succeeds without a scripted result.
            w.ads->pushFailure("no fill");
            w.start();
            w.runFrames(1);
            press(w, r);
            EXPECT_FALSE(w.ads->showing()) << where;
            EXPECT_TRUE(w.notice->activeSelf()) << where;
            // The failed load was not retried by itself; it is the press that sends the second
            // request, along with showing the notice.
            EXPECT_EQ(w.rewardedRequests(), 2u) << where;
            // A second press while that request is on its way asks for no third.
            press(w, r);
            EXPECT_EQ(w.rewardedRequests(), 2u) << where;
            w.runFrames(2);
            // The presses made while nothing was ready are not remembered: when the advertisement
            // arrives, no reward is paid for them.
            expectEffect(w, r, false, true, where);
            // The new one arrived: the next press shows it.
            press(w, r);
            EXPECT_TRUE(w.ads->showing()) << where;
        }
    }
}

TEST(PexloManager, ClosingWithoutTheRewardGrantsNothingAndRequestsTheNextOne) {
    AdWorld w;
    w.start();
    w.runFrames(1);
    w.pexlo->ShowRewardedAd();
    w.ads->closeWithoutReward();
    w.runFrames(1);
    EXPECT_FALSE(w.selecao->isDesbloqueado[1]);
    EXPECT_FALSE(w.log().contains(rewardLine));
    EXPECT_EQ(w.rewardedRequests(), 2u);
    // The replacement was requested in the previous frame, and its result needs another one before
    // it can be shown.
    w.runFrames(1);
    w.pexlo->ShowRewardedAd();
    EXPECT_TRUE(w.ads->showing());
}

TEST(PexloManager, MissingTargetsSkipTheReward) {
    AdWorld w([](game::PexloManager& p) {
        p.ad = true;
        p.guincho = nullptr;
        p.roleta = nullptr;
    });
    w.start();
    w.runFrames(1);
    // The flag list has two entries, so index 5 is out of range and the rent has to be skipped
    // rather than written.
    w.selecao->indexVehicle = 5;  // no unlock flag for it
    w.pexlo->ShowRewardedAd();
    w.pexlo->watchAdRoleta();
    w.pexlo->chamarGuincho();
    // Cleared only now, so the tow above is skipped because of the missing `guincho` and the
    // refuelling because of the missing vehicle.
    w.selecao->vehiclePrefab = nullptr;
    w.pexlo->abastecerAds();
    EXPECT_EQ(w.selecao->isDesbloqueado, (std::vector<bool>{false, false}));
    EXPECT_FALSE(w.wheel->isSpinning);
    EXPECT_FALSE(w.log().contains("Guincho a caminho..."));
    EXPECT_TRUE(w.withoutFuel->activeSelf());
    EXPECT_TRUE(w.log().contains("the rent is skipped"));
}

TEST(PexloManager, BannerGoesOnceAndTheInterstitialShowsOncePerRun) {
    AdWorld w;
    w.start();
    w.runFrames(1);
    ASSERT_EQ(w.ads->banners().size(), 1u);
    w.pexlo->DestroyAd();
    // The second call finds no banner and does nothing, which is why the log line below is counted
    // once.
    w.pexlo->DestroyAd();
    EXPECT_TRUE(w.ads->banners()[0]->isDestroyed());
    EXPECT_FALSE(w.pexlo->hasBanner());
    EXPECT_EQ(w.log().count("Destroying banner view."), 1);

    w.pexlo->ShowInterstitialAd();
    EXPECT_EQ(w.log().count("Showing interstitial ad."), 1);
    EXPECT_TRUE(w.ads->showing());
    w.ads->closeWithoutReward();
    w.runFrames(1);
    // Unlike a rewarded advertisement, a used interstitial is not replaced by itself: a frame
    // after closing there is still none, and the call only logs that.
    w.pexlo->ShowInterstitialAd();
    EXPECT_EQ(w.log().count("Showing interstitial ad."), 1);
    EXPECT_EQ(w.log().count("Interstitial ad is not ready yet."), 1);
}

TEST(PexloManager, RewardedSpinPaysThePrizeAndRequestsTheNextAdvertisement) {
    AdWorld w;
    w.start();
    w.runFrames(1);
    w.pexlo->watchAdRoleta();
    w.ads->finishWithReward();
    w.runFrames(1);
    ASSERT_TRUE(w.wheel->isSpinning);
    w.runFor(3.1);
    EXPECT_FALSE(w.wheel->isSpinning);
    // The balance starts at 100000 and the smallest prize in this scene is 1, so whichever slot is
    // drawn raises it.
    EXPECT_GT(w.wheel->dinheiro->dinheiro, 100000.0f);
    EXPECT_EQ(w.rewardedRequests(), 2u);
}
