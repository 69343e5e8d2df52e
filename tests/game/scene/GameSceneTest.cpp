/*
 * Runs the built scene from launch to launch and checks which menus open, what stays on disk and
 * what the reward wheel pays. Most tests use one Game whose data folder outlives a launch, so a
 * second launch() meets the files of the first. The profile reset test instead builds two worlds
 * by hand over a folder they share. Menus are checked after some 10 s of game time, once the menu
 * canvas has come up, and clicks are sent straight to the buttons.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Files.h"
#include "engine/platform/LatestFileWriter.h"
#include "engine/ui/Button.h"
#include "game/presentation/HudMenu.h"
#include "game/scene/GameScene.h"
#include "engine/platform/ui/PlatformOverlay.h"
#include "engine/ui/Text.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/SpinWheel.h"
#include "tests/game/scene/GameWorld.h"

namespace {
// Adds shorthands to the shared Game. Both dereference the lookup unchecked, so launch() must come
// first; they search again on each call and so reach the current scene's component after a
// relaunch.
struct Game : game_test::Game {
    game::HudMenu& menus() { return *one<game::HudMenu>(); }
    game::CreateProfile& profile() { return *one<game::CreateProfile>(); }
};
}  // namespace

TEST(GameScene, FirstRunCreatesAProfileAndTheNextLaunchOpensTheMainMenu) {
    Game g;
    g.launch();
    g.world.runFor(2);
    // The menu canvas is still off at 2 s; the next wait brings the total to 11 s, by which time
    // it must be on.
    EXPECT_FALSE(g.menus().canvasMenu->activeSelf());
    g.world.runFor(9);
    ASSERT_TRUE(g.menus().canvasMenu->activeSelf());
    EXPECT_TRUE(g.menus().createProfile->activeSelf());
    EXPECT_TRUE(g.menus().languageMenu->activeSelf());
    EXPECT_FALSE(g.menus().menuPrincipal->activeSelf());
    // "config.dat" holds one Base64 line (once the file writer is done).
    if (auto* writer = g.world.engine().service<engine::LatestFileWriter>()) writer->flush();
    auto money = engine::Files::readAllText(g.world.dataDir() / "config.dat");
    ASSERT_TRUE(money);
    // Checks only that the line decodes, not which balance it holds.
    EXPECT_TRUE(engine::Base64::decode(*money));

    g.profile().inputNameProfile->setText("Carla");
    g.profile().btnCreateProfile->onPointerClick({});
    EXPECT_TRUE(g.world.log().contains("Perfil salvo com sucesso"));

    // Same world and data folder, so the profile saved above is what makes this launch skip the
    // creation form.
    g.launch();
    g.world.runFor(10.1);
    EXPECT_TRUE(g.menus().menuPrincipal->activeSelf());
    EXPECT_FALSE(g.menus().createProfile->activeSelf());
    EXPECT_FALSE(g.menus().languageMenu->activeSelf());
    EXPECT_EQ(g.profile().inputNameProfile->text(), "Carla");
}

// The folder is declared before both worlds and so is destroyed after them, which keeps the files
// there for the second start.
TEST(GameScene, AfterAProfileResetTheNextStartOpensProfileCreation) {
    testing_support::TempDir data;
    // Does what Game::launch() does, but with the shared folder in place of the world's own, then
    // runs past the opening so the menus can be read on return.
    auto start = [&](testing_support::TestWorld& world) {
        world.engine().setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(world.engine()));
        game::installServices(world.engine(), data.path().string(), testing_support::contentDir());
        world.load(game::buildGameScene);
        world.runFor(10.1);
        return world.scene().findObjectOfType<game::HudMenu>(true);
    };
    {
        // The inner block ends this world before the next one is made, so the second start can
        // know of the reset only through the files.
        testing_support::TestWorld world;
        auto* menus = start(world);
        auto& profile = *world.scene().findObjectOfType<game::CreateProfile>(true);
        profile.inputNameProfile->setText("Carla");
        profile.btnCreateProfile->onPointerClick({});
        ASSERT_TRUE(profile.profileCreate);
        // The key is held for exactly one frame: it goes down, the frame sees it, and it is
        // released with no further frame run.
        world.engine().input().setKey(engine::Key::Y, true);
        world.runFrames(1);
        world.engine().input().setKey(engine::Key::Y, false);
        ASSERT_TRUE(world.log().contains("Perfil resetado com sucesso"));
        EXPECT_FALSE(profile.profileCreate);
        ASSERT_TRUE(menus);
    }
    testing_support::TestWorld next;
    auto* menus = start(next);
    ASSERT_TRUE(menus);
    EXPECT_TRUE(menus->canvasMenu->activeSelf());
    EXPECT_TRUE(menus->createProfile->activeSelf());
    EXPECT_TRUE(menus->languageMenu->activeSelf());
    EXPECT_FALSE(menus->menuPrincipal->activeSelf());
    EXPECT_EQ(next.scene().findObjectOfType<game::CreateProfile>(true)->inputNameProfile->text(), "");
}

TEST(GameScene, SpinButtonShowsTheAdvertisementAndEarningItSpinsAndPays) {
    Game g;
    // A fixed seed, set before the scene is built, keeps the engine's random draws the same from
    // run to run.
    g.world.engine().random().seed(3);
    g.launch();
    g.world.runFor(10.1);
    auto* wheel = g.world.scene().findObjectOfType<game::SpinWheel>(true);
    auto* money = g.world.scene().findObjectOfType<game::Dinheiro>(true);
    auto* overlay = g.world.scene().findObjectOfType<engine::PlatformOverlay>(true);
    ASSERT_TRUE(wheel && money && overlay);
    engine::Text* label = money->dinheiroTXT[0].get();
    ASSERT_EQ(label->text(), "R$ 100.000,00");

    // Switches the wheel's canvas on directly instead of going through the menus.
    g.world.scene().find("CanvasRoleta")->setActive(true);
    wheel->spinButton->onPointerClick({});
    g.world.runFrames(1);
    ASSERT_TRUE(overlay->placeholderPanel()->activeSelf());
    // The click alone must not turn the wheel; only the reward for the finished advertisement
    // does.
    EXPECT_FALSE(wheel->isSpinning);
    // Watched to the end, then closed: the reward arrives and the wheel turns.
    g.world.runFor(5.1);
    overlay->closeButton()->onPointerClick({});
    ASSERT_TRUE(g.world.runUntil([&] { return wheel->isSpinning; }, 1));
    EXPECT_FALSE(overlay->placeholderPanel()->activeSelf());
    // The balance is read after the wheel has stopped. It started at 100000, shown as "R$
    // 100.000,00", so a prize must leave more than that.
    ASSERT_TRUE(g.world.runUntil([&] { return !wheel->isSpinning; }, 4));
    EXPECT_GT(money->dinheiro, 100000.0f);
    // The expected text comes from the balance's own formatter, so the check holds whichever prize
    // was drawn.
    EXPECT_EQ(label->text(), money->brl.currency(money->dinheiro));
}

TEST(GameScene, StartRemovesTemporaryFilesOfSavesKilledPartWay) {
    Game g;
    // The folder and both files must exist before launch(), since the clean-up is expected to be
    // done when it returns.
    ASSERT_TRUE(engine::Files::createFolders(g.world.dataDir()));
    ASSERT_TRUE(engine::Files::writeAllText(g.world.dataDir() / ".settings.json.tmp-424242", "{\"Nivel\""));
    ASSERT_TRUE(engine::Files::writeAllText(g.world.dataDir() / "notes.txt", "kept"));
    g.launch();
    EXPECT_FALSE(engine::Files::exists(g.world.dataDir() / ".settings.json.tmp-424242"));
    // An ordinary file beside the leftover must survive, so the clean-up may not simply empty the
    // folder.
    EXPECT_TRUE(engine::Files::isFile(g.world.dataDir() / "notes.txt"));
}
