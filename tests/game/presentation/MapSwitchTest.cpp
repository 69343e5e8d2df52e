// The built-in map switch in the game scene: what each map button shows and hands over.
#include "engine/traffic/TrafficLane.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"
#include "tests/game/presentation/SkyGame.h"

using game::NewMapActivate;
using sky_test::SkyGame;

namespace {

// Counts the entries whose object still exists. A destroyed object leaves an empty entry behind,
// so the size of the list would not show the loss.
int liveCount(const NewMapActivate::Objects& list) {
    int n = 0;
    for (const auto& o : list) n += bool(o);
    return n;
}

// After a switch, hudf and guincho must hold the lists of the chosen map, and only that map's
// delivery points may be active. Pass 1 or 2, as any value other than 1 is taken as map 2.
void expectHandedOver(SkyGame& s, int which) {
    NewMapActivate& m = *s.map;
    EXPECT_EQ(m.hudf->pontosEntrega, which == 1 ? m.pontosEntrega1 : m.pontosEntrega2);
    EXPECT_EQ(m.hudf->iconesTrabalho, which == 1 ? m.iconesTrabalho1 : m.iconesTrabalho2);
    EXPECT_EQ(m.guincho->pontosSpawn, which == 1 ? m.listGuincho1 : m.listGuincho2);
    EXPECT_TRUE(SkyGame::allActive(which == 1 ? m.pontosEntrega1 : m.pontosEntrega2, true));
    EXPECT_TRUE(SkyGame::allActive(which == 1 ? m.pontosEntrega2 : m.pontosEntrega1, false));
}

}  // namespace

TEST(NewMapActivate, SceneStartsAsMapOnesSwitchLeavesIt) {
    SkyGame s;
    NewMapActivate& m = *s.map;
    ASSERT_TRUE(m.map1 && m.map2 && m.gps && m.gps2R && m.hudf && m.guincho);
    EXPECT_TRUE(m.isMap1);
    EXPECT_FALSE(m.isMap2);
    EXPECT_TRUE(m.map1->activeSelf());
    EXPECT_FALSE(m.map2->activeSelf());
    // With empty lists the comparisons in expectHandedOver would hold without proving anything.
    EXPECT_FALSE(m.pontosEntrega1.empty());
    EXPECT_FALSE(m.lanesMap2.empty());
    EXPECT_FALSE(m.luzesPoste2.empty());
    expectHandedOver(s, 1);
}

TEST(NewMapActivate, MapTwoThenMapOneShowsMapOneWithNoLanesOrTrafficLeft) {
    SkyGame s;
    NewMapActivate& m = *s.map;
    s.g.world.runFor(3);
    // There must be cars before the switches, or the empty list at the end would mean nothing.
    ASSERT_FALSE(s.spawner->cars().empty());
    m.ativarMap2();
    s.g.world.runFrames(1);
    EXPECT_FALSE(m.map1->activeSelf());
    EXPECT_TRUE(m.map2->activeSelf());
    EXPECT_FALSE(m.isMap1);
    EXPECT_TRUE(m.isMap2);
    expectHandedOver(s, 2);
    // A switch destroys the lanes of the map it leaves. Map 1's go here and map 2's on the way
    // back, which is why map 1 ends up with none.
    EXPECT_EQ(liveCount(m.lanesMap1), 0);
    EXPECT_EQ(liveCount(m.lanesMap2), int(m.lanesMap2.size()));

    // A bake that went stale: the switch back rebuilds map 1's node records from its node objects.
    const size_t nodes = m.gps->points.size();
    ASSERT_GT(nodes, 0u);
    m.gps->points.clear();
    m.ativarMap1();
    s.g.world.runFor(1);
    EXPECT_TRUE(m.map1->activeSelf());
    EXPECT_FALSE(m.map2->activeSelf());
    EXPECT_TRUE(m.isMap1);
    EXPECT_FALSE(m.isMap2);
    expectHandedOver(s, 1);
    EXPECT_EQ(m.gps->points.size(), nodes);
    EXPECT_EQ(liveCount(m.lanesMap1), 0);
    EXPECT_EQ(liveCount(m.lanesMap2), 0);
    EXPECT_TRUE(s.spawner->cars().empty());
    EXPECT_TRUE(s.g.world.scene().findObjectsOfType<engine::TrafficLane>(true).empty());
}

TEST(NewMapActivate, PressingMapOneTwiceChangesNothingMore) {
    SkyGame s;
    NewMapActivate& m = *s.map;
    m.ativarMap1();
    s.g.world.runFrames(1);
    const size_t nodes = m.gps->points.size();
    m.ativarMap1();
    s.g.world.runFrames(1);
    EXPECT_TRUE(m.map1->activeSelf());
    EXPECT_FALSE(m.map2->activeSelf());
    expectHandedOver(s, 1);
    EXPECT_EQ(liveCount(m.lanesMap1), int(m.lanesMap1.size()));
    // Map 2's lanes are destroyed even though map 1 was already showing, while map 1's own all
    // survive both presses.
    EXPECT_EQ(liveCount(m.lanesMap2), 0);
    EXPECT_EQ(m.gps->points.size(), nodes);
}

TEST(NewMapActivate, BothSwitchesCopyMapOnesSideToMapTwosAndLeaveTheDeliveryPoint) {
    SkyGame s;
    NewMapActivate& m = *s.map;
    engine::Scene& scene = s.g.world.scene();
    auto* holder1 = scene.createObject("RotaMapa1")->addComponent<game::ExemploGPS>();
    auto* holder2 = scene.createObject("RotaMapa2")->addComponent<game::ExemploGPS>();
    m.exemploGPS1 = holder1;
    m.exemploGPS2 = holder2;
    engine::GameObject* delivery = m.pontosEntrega1.front().get();
    m.hudf->pontoSelecionado = delivery;
    // Map 2 is pressed first and then map 1, to show that the copy runs from map 1's side to map
    // 2's whichever way the switch goes.
    for (int press : {2, 1}) {
        SCOPED_TRACE(press);
        // Each round makes a new truck and icon, so references left over from the first round
        // cannot satisfy the second.
        engine::GameObject* truck = scene.createObject("Caminhao");
        engine::GameObject* icon = scene.createObject("IconeJogador");
        m.gps->playerReal = truck;
        m.gps->playerIcone = icon;
        holder1->origem = truck;
        holder1->destino = m.pontosEntrega1.back();
        // Emptied before the press, so only the copy made by the switch can fill them.
        holder2->origem = holder2->destino = nullptr;
        press == 2 ? m.ativarMap2() : m.ativarMap1();
        EXPECT_EQ(m.gps2R->playerReal.get(), truck);
        EXPECT_EQ(m.gps2R->playerIcone.get(), icon);
        EXPECT_EQ(holder2->origem.get(), truck);
        EXPECT_EQ(holder2->destino.get(), m.pontosEntrega1.back().get());
        // The selected point belongs to map 1, yet it stays selected after the switch to map 2 as
        // well.
        EXPECT_EQ(m.hudf->pontoSelecionado.get(), delivery);
    }
}
