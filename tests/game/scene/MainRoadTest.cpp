// The main road on the whole game scene: a new profile's first drive gets its random trailer job, the truck is
// moved into the delivery zone, and the deliver button pays the job's value into the balance and "config.dat".
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/LatestFileWriter.h"
#include "engine/ui/Button.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/SelecaoReboque.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Dinheiro.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;

TEST(MainRoad, FirstDriveTakesARandomTrailerJobAndTheDeliveryPaysItsValue) {
    game_test::Game g;
    g.launch();
    auto* profile = g.one<game::CreateProfile>();
    auto* selecao = g.one<game::SelecaoCarro>();
    auto* fretes = g.one<game::HUDFretes>();
    auto* dinheiro = g.one<game::Dinheiro>();
    ASSERT_TRUE(profile && selecao && fretes && dinheiro && profile->btnCreateProfile);
    g.world.runFrames(2);
    profile->btnCreateProfile->onClick.invoke();
    g.world.runFor(10.2);
    GameObject* truck = selecao->vehiclePrefab.get();
    ASSERT_TRUE(truck);

    // The random job: a trailer from the catalogue at the first-drive trailer spawn, a delivery point far enough
    // from the world spawn point, its name on the driving HUD and the route to it started.
    ASSERT_TRUE(fretes->trabalhoAtivo);
    game::SelecaoReboque& reboques = *fretes->selecaoReboque;
    GameObject* trailer = reboques.trailerInstance.get();
    ASSERT_TRUE(trailer);
    const auto& catalogo = fretes->modReboque->listReboques;
    GameObject* modelo = catalogo[size_t(reboques.currentIndex)].get();
    EXPECT_EQ(trailer->name(), modelo->name());
    EXPECT_TRUE(g.world.log().contains("[TRABALHO] Reboque sorteado: " + modelo->name()));
    EXPECT_EQ(fretes->cargaAtual.get(), trailer);
    EXPECT_LT((trailer->transform().position() - reboques.spawnPosScene->transform().position()).length(), 0.5f);
    const float valor = modelo->getComponent<game::DadosTrailer>()->precoCarga;
    EXPECT_GT(valor, 0);
    EXPECT_FLOAT_EQ(fretes->valorCarga, valor);
    GameObject* ponto = fretes->pontoSelecionado.get();
    ASSERT_TRUE(ponto);
    EXPECT_TRUE(ponto->activeInHierarchy());
    EXPECT_GT((ponto->transform().position() - selecao->spawnVehicleScene->transform().position()).length(),
              fretes->distanciaNecessaria);
    EXPECT_EQ(g.text("HudGeral/DestinoText"), ponto->name());
    EXPECT_FALSE(ponto->name().empty());
    ASSERT_TRUE(fretes->gps && fretes->gps->gps);
    EXPECT_EQ(fretes->gps->destino.get(), ponto);
    EXPECT_TRUE(fretes->gps->gps->gpsAtivado) << "the route on map 1's GPS";
    EXPECT_TRUE(fretes->iconeEntrega->activeSelf());
    for (auto& icone : fretes->iconesTrabalho) EXPECT_FALSE(icone->activeSelf());

    // Into the delivery zone: the deliver button shows, and pays.
    GameObject& entrega = g.object("HudGeral/BtnEntrega");
    EXPECT_FALSE(entrega.activeSelf());
    auto* body = truck->getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    body->teleport(ponto->transform().position() + engine::Vec3{0, 1.5f, 0}, ponto->transform().rotation());
    body->setVelocity({});
    ASSERT_TRUE(g.world.runUntil([&] { return entrega.activeInHierarchy(); }, 3.0));
    const float antes = dinheiro->dinheiro;
    g.press("HudGeral/BtnEntrega");
    EXPECT_FLOAT_EQ(dinheiro->dinheiro, antes + valor);
    ASSERT_FALSE(dinheiro->dinheiroTXT.empty());
    for (auto& saldo : dinheiro->dinheiroTXT) {
        if (saldo) {
            EXPECT_EQ(saldo->text(), dinheiro->brl.currency(antes + valor)) << "the balance labels";
        }
    }
    EXPECT_FALSE(fretes->trabalhoAtivo);
    EXPECT_FALSE(trailer->activeSelf()) << "the random job's trailer is held as its cargo";
    EXPECT_FALSE(entrega.activeSelf());
    EXPECT_FALSE(ponto->activeSelf());
    for (auto& icone : fretes->iconesTrabalho) EXPECT_TRUE(icone->activeSelf());

    // The next launch reads the paid balance from "config.dat", once the balance writer has written it (a game
    // that quits waits for it the same way).
    engine::LatestFileWriter::of(g.world.engine()).flush();
    g.launch();
    g.world.runFrames(1);
    EXPECT_FLOAT_EQ(g.one<game::Dinheiro>()->dinheiro, antes + valor);
}

// The first drive's trailer hitches at the fifth wheel: the truck put with its fifth wheel under the kingpin shows
// the coupling button, and the press connects them; the trailer then follows the truck.
TEST(MainRoad, TheFirstDrivesTrailerHitchesAtTheFifthWheel) {
    game_test::Game g;
    g.launch();
    auto* profile = g.one<game::CreateProfile>();
    auto* selecao = g.one<game::SelecaoCarro>();
    auto* fretes = g.one<game::HUDFretes>();
    auto* hud = g.one<game::HUDGame>();
    ASSERT_TRUE(profile && selecao && fretes && hud && profile->btnCreateProfile);
    g.world.runFrames(2);
    profile->btnCreateProfile->onClick.invoke();
    g.world.runFor(10.2);
    GameObject* truck = selecao->vehiclePrefab.get();
    GameObject* trailer = fretes->selecaoReboque->trailerInstance.get();
    ASSERT_TRUE(truck && trailer);
    auto* hitch = truck->getComponentInChildren<game::ConectarTrailer>();
    ASSERT_TRUE(hitch && hitch->attachmentPoinTruck && hud->engateTrailer);
    GameObject* kingpin = trailer->find("AttachmentPoint");
    ASSERT_TRUE(kingpin);

    const engine::Vec3 fifthLocal =
        truck->transform().inverseTransformPoint(hitch->attachmentPoinTruck->transform().position());
    const engine::Quat heading = trailer->transform().rotation();
    auto* body = truck->getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    body->teleport(kingpin->transform().position() - heading * fifthLocal + engine::Vec3{0, 0.05f, 0}, heading);
    body->setVelocity({});
    ASSERT_TRUE(g.world.runUntil([&] { return hud->engateTrailer->gameObject().activeInHierarchy(); }, 3.0))
        << "the kingpin in the fifth wheel's sphere shows the coupling button";
    hud->engateTrailer->onClick.invoke();
    EXPECT_TRUE(hitch->engatado);
    g.world.runFor(1.0);
    EXPECT_LT(distance(kingpin->transform().position(), hitch->attachmentPoinTruck->transform().position()), 0.3f)
        << "the trailer stays on the fifth wheel";

    // A tow during this trailer job: the job ends at once and its trailer (held as the random job's cargo) is
    // hidden, which undoes the hitch at the next physics step; the truck is put on the nearest tow point 4 s later.
    auto* guincho = g.one<game::Guincho>();
    ASSERT_TRUE(guincho && !guincho->pontosSpawn.empty());
    guincho->guinchoGratis();
    EXPECT_FALSE(fretes->trabalhoAtivo) << "the job is cancelled";
    EXPECT_FALSE(trailer->activeInHierarchy()) << "the job's trailer is gone";
    g.world.runFrames(2);
    EXPECT_FALSE(hitch->engatado) << "unhitched before the move";
    g.world.runFor(4.2);
    ASSERT_TRUE(guincho->pontoMaisPerto);
    EXPECT_LT(distance(truck->transform().position(), guincho->pontoMaisPerto->transform().position()), 1.0f);
    EXPECT_TRUE(g.world.log().contains("Carro entregue pelo guincho"));
}
