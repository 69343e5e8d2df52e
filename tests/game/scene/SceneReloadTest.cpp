/*
 * Runs the game from a scene registered under a build index and checks what a reload of that scene
 * drops and what it keeps. The test unlocks the selected truck through a rewarded advertisement,
 * adds money and flushes the file writer before it asks for the reload. The old scene stays alive
 * until the next frame. The new one must come up with nothing unlocked, the same balance, and the
 * main menu open once the loading screen is over.
 */
#include <gtest/gtest.h>

#include "engine/platform/LatestFileWriter.h"
#include "engine/platform/ScriptedAdService.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

namespace {

// The game as the executable runs it: its scene registered as build index 0.
struct Game : game_test::Game {
    engine::ScriptedAdService* ads = nullptr;
    void launchByIndex() {
        world.engine().setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(world.engine()));
        game::installServices(world.engine(), world.dataDir().string(), testing_support::contentDir());
        // Set before the scene loads, so the scene starts with the scripted advertisements in
        // place. The cast is valid because the object was made as that type in the same statement.
        ads = &static_cast<engine::ScriptedAdService&>(world.engine().setService<engine::AdService>(
            std::make_unique<engine::ScriptedAdService>(world.engine())));
        world.engine().addScene(0, game::buildGameScene);
        world.engine().loadSceneByIndex(0);
        world.runFrames(1);
    }
    game::HudMenu& menus() { return *one<game::HudMenu>(); }
};

}  // namespace

TEST(SceneReload, TheReloadButtonClearsARentalAndKeepsTheBalanceAndTheProfile) {
    Game g;
    g.createdProfile();
    g.launchByIndex();
    g.world.runFor(10.1);
    ASSERT_TRUE(g.menus().menuPrincipal->activeSelf());
    auto* selecao = g.one<game::SelecaoCarro>();
    // An empty list gets one locked entry, so that index 0 exists for the reward to unlock.
    if (selecao->isDesbloqueado.empty()) selecao->isDesbloqueado.assign(1, false);
    g.world.runFor(2);  // the rewarded advertisement loads
    g.one<game::PexloManager>()->ShowRewardedAd();
    ASSERT_TRUE(g.ads->showing());
    g.ads->finishWithReward();
    g.world.runFrames(2);
    ASSERT_TRUE(selecao->isDesbloqueado[size_t(selecao->indexVehicle)]);
    auto* money = g.one<game::Dinheiro>();
    money->adicionarDinheiro(1234);
    const float balance = money->dinheiro;
    if (auto* writer = g.world.engine().service<engine::LatestFileWriter>()) writer->flush();

    // The Ref turns false once its object is destroyed, which makes it the witness for the moment
    // the old scene goes. The plain pointer would dangle, so it is fetched again after the reload.
    engine::Ref<game::SelecaoCarro> old(selecao);
    g.one<game::HUDGame>()->RecarregarCenaAtual();
    EXPECT_TRUE(old);  // the rest of this frame still runs on the old scene
    g.world.runFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(g.world.engine().sceneIndex(), 0);
    selecao = g.one<game::SelecaoCarro>();
    for (bool unlocked : selecao->isDesbloqueado) EXPECT_FALSE(unlocked);

    // As at launch: the loading screen first, then the main menu of the saved profile.
    EXPECT_FALSE(g.menus().canvasMenu->activeSelf());
    g.world.runFor(10.1);
    EXPECT_TRUE(g.menus().menuPrincipal->activeSelf());
    EXPECT_FALSE(g.menus().createProfile->activeSelf());
    EXPECT_TRUE(g.one<game::CreateProfile>()->profileCreate);
    EXPECT_FLOAT_EQ(g.one<game::Dinheiro>()->dinheiro, balance);
}
