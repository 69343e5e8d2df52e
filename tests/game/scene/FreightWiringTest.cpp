// The freight jobs in the whole game scene: what the wiring step gives them from the other subsystems.
#include <gtest/gtest.h>

#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/SelecaoReboque.h"
#include "game/freight/TriggerEntregaCarga.h"
#include "game/freight/triggerTrabalho.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/NewMapActivate.h"
#include "game/shell/Carregamento.h"
#include "game/shell/Dinheiro.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

// The test runs no frames of its own after launch(), so the links checked here have to be in place
// once the scene is loaded.
TEST(FreightWiring, TheJobsReachTheCatalogueTheMapsAndTheDrivingHud) {
    game_test::Game g;
    g.launch();
    auto& f = *g.one<game::HUDFretes>();
    auto& reboques = *g.one<game::LoadReboque>();
    auto& selecao = *g.one<game::SelecaoReboque>();
    // Compares addresses, not just non-null pointers, so a link to a second catalogue or selection
    // would fail. The catalogue and the trailer selection must point at each other as well as
    // being known to the job HUD.
    EXPECT_EQ(f.modReboque.get(), &reboques);
    EXPECT_EQ(f.selecaoReboque.get(), &selecao);
    EXPECT_EQ(reboques.selecaoReboque.get(), &selecao);
    EXPECT_EQ(selecao.loadReboque.get(), &reboques);
    EXPECT_EQ(f.selecao.get(), g.one<game::SelecaoCarro>());
    EXPECT_EQ(f.dinheiro.get(), g.one<game::Dinheiro>());
    EXPECT_TRUE(f.load && f.newMap && f.player && f.iconeEntrega && f.destinoText);
    ASSERT_TRUE(selecao.spawnPosScene && selecao.SpawnPos);
    // The first drive's trailer is put at spawnPosScene, so sharing one object with SpawnPos would
    // merge two separate spawn places.
    EXPECT_NE(selecao.spawnPosScene.get(), selecao.SpawnPos.get());
    EXPECT_GT(f.distanciaNecessaria, 100.0f);
    EXPECT_FALSE(f.pontosEntrega.empty());
    EXPECT_FALSE(f.iconesTrabalho.empty());
    // The whole chain is asserted before the next line goes through it, as a null link there would
    // crash instead of failing the test.
    ASSERT_TRUE(f.gps && f.gps->gps && f.gps->origem);
    EXPECT_FALSE(f.gps->gps->points.empty()) << "map 1's road graph";

    // Every job zone of both maps carries its trailer spawn; every delivery point is its own delivery zone.
    auto zones = g.world.scene().findObjectsOfType<game::triggerTrabalho>(true);
    EXPECT_GE(zones.size(), 2u);
    for (auto* z : zones) {
        EXPECT_EQ(z->menuFretes.get(), &f);
        // Fatal, because the next line dereferences the spawn; the zone's name in the message
        // tells which one lacks it.
        ASSERT_TRUE(z->spawnPositionTrailer) << z->gameObject().name();
        EXPECT_EQ(z->spawnPositionTrailer->parent(), &z->gameObject());
    }
    auto points = g.world.scene().findObjectsOfType<game::TriggerEntregaCarga>(true);
    EXPECT_GT(points.size(), f.pontosEntrega.size()) << "map 2's points too";
    for (auto* p : points) {
        EXPECT_EQ(p->hudF.get(), &f);
        EXPECT_EQ(p->carga.get(), &reboques);
        EXPECT_TRUE(p->dinheiro);
        ASSERT_TRUE(p->btnEntrega);
        // The button has to be a direct child of the driving HUD and start hidden, since the
        // delivery test waits for it to appear once the truck is in the zone.
        EXPECT_EQ(p->btnEntrega->gameObject().parent(), g.one<game::HUDGame>()->hudGeral.get());
        EXPECT_FALSE(p->btnEntrega->gameObject().activeSelf());
    }
    EXPECT_EQ(f.destinoText->gameObject().parent(), g.one<game::HUDGame>()->hudGeral.get());
}
