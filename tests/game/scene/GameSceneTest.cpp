#include <gtest/gtest.h>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "game/presentation/HudMenu.h"
#include "game/scene/GameScene.h"
#include "game/shell/CreateProfile.h"
#include "tests/common/TestWorld.h"

namespace {
// The whole game scene over one data folder, started again as the next launch would be.
struct Game {
    testing_support::TestWorld world;

    void launch() {
        world.engine().setService<engine::AudioDevice>(std::make_unique<engine::SilentAudioDevice>(world.engine()));
        game::installServices(world.engine(), world.dataDir().string());
        world.load(game::buildGameScene);
    }
    game::HudMenu& menus() { return *world.scene().findObjectOfType<game::HudMenu>(true); }
    game::CreateProfile& profile() { return *world.scene().findObjectOfType<game::CreateProfile>(true); }
};
}  // namespace

TEST(GameScene, FirstRunCreatesAProfileAndTheNextLaunchOpensTheMainMenu) {
    Game g;
    g.launch();
    g.world.runFor(2);
    EXPECT_FALSE(g.menus().canvasMenu->activeSelf());
    g.world.runFor(9);
    ASSERT_TRUE(g.menus().canvasMenu->activeSelf());
    EXPECT_TRUE(g.menus().createProfile->activeSelf());
    EXPECT_TRUE(g.menus().languageMenu->activeSelf());
    EXPECT_FALSE(g.menus().menuPrincipal->activeSelf());
    // "config.dat" holds one Base64 line.
    auto money = engine::Files::readAllText(g.world.dataDir() / "config.dat");
    ASSERT_TRUE(money);
    EXPECT_TRUE(engine::Base64::decode(*money));

    g.profile().inputNameProfile->setText("Carla");
    g.profile().btnCreateProfile->onPointerClick({});
    EXPECT_TRUE(g.world.log().contains("Perfil salvo com sucesso"));

    g.launch();
    g.world.runFor(10.1);
    EXPECT_TRUE(g.menus().menuPrincipal->activeSelf());
    EXPECT_FALSE(g.menus().createProfile->activeSelf());
    EXPECT_FALSE(g.menus().languageMenu->activeSelf());
    EXPECT_EQ(g.profile().inputNameProfile->text(), "Carla");
}
