#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/scene_presentation.h"
#include "tests/common/TestWorld.h"

TEST(ScenePresentation, RecordsHoldTheMenuPanelsAndTheSharedLoadingScreen) {
    testing_support::TestWorld w;
    game::PresentationScene p;
    w.load([&](engine::Scene& scene) { p = game::buildPresentationScene(scene); });
    w.runFrames(1);
    ASSERT_TRUE(p.hudGame && p.hudMenu && p.newMap);
    EXPECT_EQ(p.hudMenu->canvasMenu.get(), p.canvasMenu);
    EXPECT_EQ(p.hudMenu->menuPrincipal.get(), p.menuPrincipal);
    EXPECT_EQ(p.hudMenu->createProfile.get(), p.createProfile);
    EXPECT_EQ(p.hudMenu->languageMenu.get(), p.languageMenu);
    // The dealership and the menus share one main menu panel.
    EXPECT_EQ(p.hudGame->menuPrincipal.get(), p.hudMenu->menuPrincipal.get());
    EXPECT_EQ(p.hudGame->loading.get(), p.loading);
    // Until the start-up routing: the loading screen is up and every menu is closed.
    EXPECT_TRUE(p.loading->getComponent<engine::Canvas>()->visible());
    EXPECT_FALSE(p.canvasMenu->activeSelf());
    for (engine::GameObject* panel : {p.menuPrincipal, p.createProfile, p.languageMenu})
        EXPECT_FALSE(panel->activeSelf()) << panel->name();
    // The records sit on an object that stays active when canvases are switched.
    EXPECT_TRUE(p.hudGame->gameObject().activeInHierarchy());
    EXPECT_EQ(p.hudGame->gameObject().getComponent<engine::Canvas>(), nullptr);
}

TEST(NewMapActivate, MapOneMakesItTheActiveMap) {
    testing_support::TestWorld w;
    game::NewMapActivate* map = nullptr;
    w.load([&](engine::Scene& scene) { map = scene.createObject("NewMapActivate")->addComponent<game::NewMapActivate>(); });
    map->isMap2 = true;
    map->ativarMap1();
    EXPECT_TRUE(map->isMap1);
    EXPECT_FALSE(map->isMap2);
}
