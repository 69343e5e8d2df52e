// The road services in the game scene: stations on both maps, the pop-ups in the interface record with their
// buttons, the tow service's references and prices, and the pump clips from the content folder.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/freight/FuelHud.h"
#include "game/freight/FuelTrigger.h"
#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/HudGuincho.h"
#include "game/freight/WithoutFuelPopUp.h"
#include "game/presentation/HUDGame.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;
using namespace game;

TEST(RoadScene, StationsPopUpsAndTheTowServiceAreWired) {
    // The test advances no frames itself, so the checks below see the scene in the state that
    // launch leaves it in.
    game_test::Game g;
    g.launch();
    auto* hud = g.one<HUDGame>();
    auto* guincho = g.one<Guincho>();
    ASSERT_TRUE(hud && guincho);

    auto stations = g.world.scene().findObjectsOfType<FuelTrigger>(true);
    // The two sides come from different places: FuelTrigger components found across the scene, and
    // direct children of the two station holders. They agree as long as each child brings exactly
    // one trigger, so a station added to a map needs its trigger too.
    EXPECT_EQ(stations.size(), g.object("Mapa1").find("PostosCombustivel")->childCount() +
                                   g.object("Mapa2").find("PostosCombustivel")->childCount());
    ASSERT_FALSE(stations.empty());
    GameObject* menu = stations[0]->menuGasolina.get();
    ASSERT_NE(menu, nullptr);
    // The menu's own switch is on while the menu is hidden, so one of its ancestors must be what
    // keeps it off.
    EXPECT_FALSE(menu->activeInHierarchy());
    EXPECT_TRUE(menu->activeSelf());
    auto* fuel = menu->getComponent<FuelHud>();
    ASSERT_NE(fuel, nullptr);
    EXPECT_TRUE(fuel->btnRefuel && fuel->turnOffTruck && fuel->closeMenu && fuel->panelTurnOff && fuel->panelRefuel &&
                fuel->price && fuel->fuelFill && fuel->audioSource);
    ASSERT_TRUE(fuel->fuelingLoop && fuel->fuelingStop);
    EXPECT_EQ(fuel->fuelingLoop->name(), "FuelPumpLoop");
    EXPECT_EQ(fuel->fuelingStop->name(), "FuelPumpStop");

    ASSERT_TRUE(hud->withoutfuelPopUp);
    EXPECT_FALSE(hud->withoutfuelPopUp->activeSelf());
    EXPECT_EQ(hud->withoutfuelPopUp->parent(), hud->hudGeral.get());
    auto* without = hud->withoutfuelPopUp->getComponent<WithoutFuelPopUp>();
    ASSERT_TRUE(without && without->btnGuincho && without->btnRefuelAds);
    // With no listener the button would do nothing, and with two a single click would run two
    // actions.
    EXPECT_EQ(without->btnGuincho->onClick.listenerCount(), 1);
    EXPECT_EQ(without->btnRefuelAds->onClick.listenerCount(), 1);

    ASSERT_TRUE(hud->popUpGuincho);
    EXPECT_FALSE(hud->popUpGuincho->activeInHierarchy());
    EXPECT_NE(hud->popUpGuincho->getComponent<HudGuincho>(), nullptr);
    EXPECT_EQ(guincho->hud.get(), hud);
    EXPECT_EQ(guincho->hudf.get(), g.one<HUDFretes>());
    EXPECT_EQ(guincho->selecao.get(), g.one<SelecaoCarro>());
    EXPECT_EQ(guincho->taxaBase, 100);
    // One half has an exact float value, so plain equality is enough here.
    EXPECT_EQ(guincho->valorMetro, 0.5f);
    EXPECT_EQ(guincho->pontosSpawn.size(), g.object("Mapa1").find("PontosGuincho")->childCount());
}

TEST(RoadScene, TheOutOfFuelTowButtonOpensTheTowPopUpOnTheDrivingHud) {
    game_test::Game g;
    g.launch();
    g.world.runFrames(2);
    auto* hud = g.one<HUDGame>();
    ASSERT_TRUE(hud && hud->hudGeral);
    // Counted before the click because the count is also the index of the next child: with 5
    // children at 0 to 4, the copy lands at 5. The check for exactly one more child keeps the
    // lookup in range.
    const size_t before = hud->hudGeral->childCount();
    hud->withoutfuelPopUp->getComponent<WithoutFuelPopUp>()->btnGuincho->onClick.invoke();
    ASSERT_EQ(hud->hudGeral->childCount(), before + 1);
    GameObject* copy = hud->hudGeral->child(before);
    EXPECT_NE(copy->getComponent<HudGuincho>(), nullptr);
    // The service must hold this same copy, not the pop-up that hud->popUpGuincho refers to.
    EXPECT_EQ(g.one<Guincho>()->popup.get(), copy);
}
