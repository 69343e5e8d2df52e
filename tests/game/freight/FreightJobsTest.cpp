// The seeded delivery draw and whole jobs: cargo, trailer and random jobs through both deliveries and the
// cancel, with the balance, the points, the icons and the route holders.
#include <gtest/gtest.h>

#include <set>

#include "game/freight/ConectarTrailer.h"
#include "game/presentation/HUDGame.h"
#include "tests/game/freight/FreightFixture.h"

using namespace freight_test;

namespace {

// Reads each object's own switch in list order, so the result can be compared with a literal such
// as {false, true} for exactly the second object on.
std::vector<bool> shown(const std::vector<GameObject*>& objects) {
    std::vector<bool> out;
    for (auto* o : objects) out.push_back(o->activeSelf());
    return out;
}

// Holds when the chosen point is on and each other point in fw.points is off; passing null would
// ask that all of them be off. Points a test adds to the freight's own list are not looked at.
bool only(FreightWorld& fw, const GameObject* chosen) {
    for (auto* p : fw.points)
        if (p->activeSelf() != (p == chosen)) return false;
    return true;
}

// A cargo truck with two slots bound as the current truck, its cards made.
GameObject* boundCargoTruck(FreightWorld& fw) {
    GameObject* truck = fw.cargoTruck({"Carga1", "Carga2"});
    auto* cargas = truck->getComponent<game::CargasFind>();
    // cargasJogo() runs before the names and prices are written, so the lists set here are the
    // ones searchCargas() finds.
    cargas->cargasJogo();
    cargas->nomes = {"Soja", "Milho"};
    cargas->precos = {1500, 800};
    // The truck must be in vehiclePrefab before searchCargas(), which makes the cards from it.
    // Card 0 then stands for Carga1, "Soja" at 1500, and card 1 for Carga2, "Milho" at 800; the
    // tests below rely on that order.
    fw.dealership->vehiclePrefab = truck;
    fw.f->searchCargas();
    return truck;
}

// The index counts the cards live() returns for the parent, with no range check, so the caller
// must know the card exists.
void pressCard(GameObject* parent, size_t i) { live(*parent)[i]->getComponent<engine::Button>()->onClick.invoke(); }

// Goes through the zone as a player would: the vehicle's entry shows the deliver button, and the
// click makes the delivery. A failed ASSERT_TRUE returns from this helper only, so the button is
// not pressed but the calling test carries on.
void deliverAt(FreightWorld& fw, GameObject* point, GameObject& vehicle) {
    point->getComponent<game::TriggerEntregaCarga>()->onTriggerEnter(fw.collider(vehicle));
    ASSERT_TRUE(fw.deliver->gameObject().activeSelf());
    fw.deliver->onClick.invoke();
}

}  // namespace

// Forty fixed seeds keep the test repeatable while giving both far points ample chance to come up.
// Comparing the whole set checks two things at once: no nearer point is ever drawn, and neither
// far point is left out.
TEST(HUDFretes, TheDrawTakesOnlyPointsStrictlyFartherThanTheDistance) {
    FreightWorld fw;
    std::set<std::string> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        fw.w.engine().random().seed(seed);
        fw.f->sortearEntrega();
        ASSERT_TRUE(fw.f->pontoSelecionado);
        drawn.insert(fw.f->pontoSelecionado->name());
        EXPECT_TRUE(only(fw, fw.f->pontoSelecionado.get())) << "the chosen point on, the others off";
        // The icon must sit on the newly drawn point after each draw, not only after the first.
        EXPECT_LT((fw.f->iconeEntrega->transform().position() - fw.f->pontoSelecionado->transform().position())
                      .length(),
                  1e-4f);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Porto", "Usina"})) << "\"NoLimite\" lies exactly 100 m away";
    // Still two after forty draws, so the candidates of one draw do not pile up in the next.
    EXPECT_EQ(fw.f->pontosValidos.size(), 2u);
}

// Covers both fallbacks in turn: the first draw has no earlier point to keep, the second has the
// one the first draw left.
TEST(HUDFretes, WithNoPointFarEnoughThePreviousPointStaysElseTheFarthestIsTaken) {
    FreightWorld fw;
    fw.player->transform().setPosition({200, 0, 300});  // every point within 350 m
    // 1000 m is more than any point's distance from the player, so no point qualifies and the
    // fallback has to decide.
    fw.f->distanciaNecessaria = 1000;
    fw.f->sortearEntrega();
    EXPECT_EQ(fw.f->pontoSelecionado.get(), fw.points[0]) << "no point before: the farthest";
    EXPECT_TRUE(only(fw, fw.points[0]));
    // The switches are set by hand to a state the draw would not leave, points[0] chosen but off
    // and points[2] on. Had the second draw switched any point, the pattern checked at the end
    // would differ.
    fw.points[0]->setActive(false);
    fw.points[2]->setActive(true);
    fw.f->sortearEntrega();
    EXPECT_EQ(fw.f->pontoSelecionado.get(), fw.points[0]) << "the previous point stays";
    EXPECT_EQ(shown(fw.points), (std::vector<bool>{false, false, true, false})) << "and no point is switched";
}

TEST(HUDFretes, AMapWithoutDeliveryPointsRefusesEveryAcceptBeforeAnythingChanges) {
    FreightWorld fw;
    GameObject* truck = boundCargoTruck(fw);
    // Cleared only after the truck is bound, so the cards exist and the refusal comes from the
    // missing points alone. The three calls that follow are the three ways to accept a job: cargo
    // card, trailer and random draw.
    fw.f->pontosEntrega.clear();
    pressCard(fw.f->menuPai.get(), 0);
    fw.f->selecionarReboque(fw.trailers[0], 0, 2500);
    fw.f->aceitarTrabalhoSorteado();
    EXPECT_TRUE(fw.w.log().contains("[TRABALHO] Nenhum ponto de entrega no mapa: trabalho recusado."));
    EXPECT_FALSE(fw.f->trabalhoAtivo);
    EXPECT_FALSE(fw.selector->trailerInstance) << "no trailer placed";
    EXPECT_FALSE(fw.f->cargaAtual);
    EXPECT_FALSE(fw.f->reboqueAtual);
    EXPECT_FLOAT_EQ(fw.f->valorCarga, 0);
    // An accepted random job leaves this flag true, so false here means the refusal came before
    // the catalogue was loaded.
    EXPECT_FALSE(fw.catalogue->modsCarregados);
    // Both cargo cards are still there, so the player can accept again later.
    EXPECT_EQ(live(*fw.f->menuPai).size(), 2u);
    EXPECT_FALSE(truck->find("Carga1")->activeSelf());
}

TEST(HUDFretes, ACargoJobShowsItsCargoRoutesOnTheActiveMapAndPaysTheCardsPrice) {
    FreightWorld fw;
    GameObject* truck = boundCargoTruck(fw);
    // Switched on first, so that finding it off after the card is pressed proves the job closed
    // it.
    fw.canvas->setActive(true);
    // The seed makes the run repeatable, yet the test accepts either far point and does not depend
    // on which one this seed gives.
    fw.w.engine().random().seed(3);
    pressCard(fw.f->menuPai.get(), 0);
    game::HUDFretes& f = *fw.f;
    EXPECT_TRUE(fw.w.log().contains("Carga selecionada: Soja"));
    EXPECT_TRUE(f.trabalhoAtivo);
    EXPECT_TRUE(truck->find("Carga1")->activeSelf());
    EXPECT_FALSE(truck->find("Carga2")->activeSelf());
    EXPECT_EQ(f.CargaSelecionada.get(), truck->find("Carga1"));
    EXPECT_FLOAT_EQ(f.valorCarga, 1500);
    // Kept in a local pointer because the delivery clears pontoSelecionado, and the point itself
    // is still checked afterwards.
    GameObject* point = f.pontoSelecionado.get();
    ASSERT_TRUE(point == fw.points[2] || point == fw.points[3]);
    EXPECT_EQ(f.destinoText->text(), point->name());
    // A card job routes on the holder of the active map: gps1 receives the point and gps2 stays
    // empty.
    EXPECT_EQ(fw.gps1->destino.get(), point);
    EXPECT_TRUE(fw.graph1->gpsAtivado);
    EXPECT_FALSE(fw.gps2->destino);
    EXPECT_FALSE(fw.canvas->activeSelf());
    EXPECT_FALSE(f.menuSistemaTrabalho->enabled());
    EXPECT_TRUE(f.iconeEntrega->activeSelf());
    // The icons are off while the job runs and come back once it is delivered.
    EXPECT_EQ(shown(fw.icons), (std::vector<bool>{false, false}));

    deliverAt(fw, point, *truck);
    // The starting balance of 1000 plus the card's 1500.
    EXPECT_FLOAT_EQ(fw.money->dinheiro, 2500);
    EXPECT_FALSE(truck->find("Carga1")->activeSelf());
    EXPECT_FALSE(f.cargaAtual);
    EXPECT_FALSE(f.pontoSelecionado);
    EXPECT_FALSE(f.trabalhoAtivo);
    EXPECT_FLOAT_EQ(f.valorCarga, 0);
    EXPECT_FALSE(point->activeSelf());
    EXPECT_EQ(shown(fw.icons), (std::vector<bool>{true, true}));
    EXPECT_TRUE(fw.graph1->gpsAtivado) << "delivery leaves the route to end by itself";
}

TEST(HUDFretes, ATrailerJobPlacesItsCopyAndTheDeliveryDestroysIt) {
    FreightWorld fw;
    // Moved off the origin so that the copy's position shows it was placed at the job spawn point
    // and not left at a default.
    fw.jobSpawn->transform().setPosition({15, 0, 0});
    // The returned card carries the trailer, its index 0 and its price of 2500; pressing it takes
    // the same path as a player's choice.
    GameObject* card = fw.f->novoReboqueJogo("Soja", fw.trailers[0], 0, nullptr, 2500, fw.f->cardTrabalho.get(),
                                             fw.f->menuPaiReboque.get());
    card->getComponent<engine::Button>()->onClick.invoke();
    GameObject* copy = fw.selector->trailerInstance.get();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "CarretaGraos");
    EXPECT_LT((copy->transform().position() - Vec3{15, 0, 0}).length(), 1e-4f);
    // reboqueAtual refers to the catalogue's trailer, while trailerInstance is the copy standing
    // in the scene. The two must not be mixed up: the delivery destroys the copy.
    EXPECT_EQ(fw.f->reboqueAtual.get(), fw.trailers[0]);
    GameObject* tractor = fw.w.scene().createObject("Cavalo");
    tractor->setTag("Vehicle");
    deliverAt(fw, fw.f->pontoSelecionado.get(), *tractor);
    // 1000 at the start plus 2500 for the trailer.
    EXPECT_FLOAT_EQ(fw.money->dinheiro, 3500);
    EXPECT_FALSE(fw.f->reboqueAtual);
    // The copy is looked for only after a frame has run, whereas reboqueAtual is already clear as
    // soon as the button is pressed.
    fw.w.runFrames(1);
    EXPECT_FALSE(fw.selector->trailerInstance) << "destroyed";
    EXPECT_EQ(fw.trailerCopies(), 0);

    // The next job is a cargo job: its delivery hides that job's cargo.
    GameObject* truck = boundCargoTruck(fw);
    // Card 1 brings Carga2 at 800, so the balance goes from 3500 to 4300. Nothing of the trailer
    // job may remain, or this delivery would not hide the cargo.
    pressCard(fw.f->menuPai.get(), 1);
    deliverAt(fw, fw.f->pontoSelecionado.get(), *truck);
    EXPECT_FALSE(truck->find("Carga2")->activeSelf());
    EXPECT_FLOAT_EQ(fw.money->dinheiro, 4300);
}

// Takes a second job without delivering or cancelling the first, then checks that the point,
// label, route, value and trailer all belong to the later one.
TEST(HUDFretes, ASecondJobReplacesTheFirstsPointValueAndTrailer) {
    FreightWorld fw;
    fw.w.engine().random().seed(11);
    fw.f->selecionarReboque(fw.trailers[0], 0, 2500);
    GameObject* first = fw.selector->trailerInstance.get();
    // Only one point left beyond the distance: the second job must go there.
    fw.f->pontosEntrega.erase(fw.f->pontosEntrega.begin() + (fw.f->pontoSelecionado.get() == fw.points[2] ? 3 : 2));
    // The erase took out whichever far point was not drawn, index 3 if points[2] was chosen and
    // index 2 otherwise, so the first job's point is still in the list.
    GameObject* before = fw.f->pontoSelecionado.get();
    // A bare object with a position is enough here, as the test never delivers to it.
    fw.f->pontosEntrega.emplace_back(fw.w.scene().createObject("Fazenda"));
    fw.f->pontosEntrega.back()->transform().setPosition({-300, 0, 0});
    // The first job's point can still be drawn again, so the job is retaken up to ten times until
    // the point changes. Each pass is a full job change, and each has to replace the trailer
    // before it.
    for (int i = 0; i < 10 && fw.f->pontoSelecionado.get() == before; ++i)
        fw.f->selecionarReboque(fw.trailers[1], 1, 4000);
    // Lets the replaced copies go before they are counted; several may have been placed by the
    // loop.
    fw.w.runFrames(1);
    EXPECT_NE(fw.f->pontoSelecionado.get(), before);
    EXPECT_EQ(fw.f->destinoText->text(), fw.f->pontoSelecionado->name());
    EXPECT_EQ(fw.gps1->destino.get(), fw.f->pontoSelecionado.get());
    EXPECT_FLOAT_EQ(fw.f->valorCarga, 4000);
    EXPECT_EQ(fw.f->reboqueAtual.get(), fw.trailers[1]);
    // first is compared only as an address and must not be dereferenced, because its object has
    // been destroyed by now.
    EXPECT_NE(fw.selector->trailerInstance.get(), first);
    EXPECT_EQ(fw.trailerCopies(), 1);
}

TEST(HUDFretes, WithNoMapFlagACardJobStartsNoRouteButShowsTheName) {
    FreightWorld fw;
    // With neither map flagged there is no holder to route on. The job must still become active
    // and show its destination, so the route is not a condition for accepting.
    fw.map->isMap1 = false;
    fw.f->selecionarReboque(fw.trailers[0], 0, 2500);
    EXPECT_TRUE(fw.f->trabalhoAtivo);
    EXPECT_FALSE(fw.gps1->destino);
    EXPECT_FALSE(fw.gps2->destino);
    EXPECT_FALSE(fw.graph1->gpsAtivado);
    ASSERT_TRUE(fw.f->pontoSelecionado);
    EXPECT_EQ(fw.f->destinoText->text(), fw.f->pontoSelecionado->name());
}

TEST(HUDFretes, ARandomJobDrawsATrailerHeldAsItsCargoAndTheSecondDeliveryPaysItsPrice) {
    FreightWorld fw;
    fw.w.engine().random().seed(5);
    game::HUDFretes& f = *fw.f;
    f.aceitarTrabalhoSorteado();
    ASSERT_TRUE(fw.selector->trailerInstance);
    GameObject* copy = fw.selector->trailerInstance.get();
    // Either trailer may be drawn, so the name and price expected below are derived from this
    // index: 0 pays 2500 and 1 pays 4000.
    const int index = fw.selector->currentIndex;
    ASSERT_TRUE(index == 0 || index == 1);
    EXPECT_EQ(copy->name(), fw.trailers[size_t(index)]->name());
    EXPECT_TRUE(fw.w.log().contains("[TRABALHO] Reboque sorteado: " + copy->name()));
    EXPECT_TRUE(fw.catalogue->modsCarregados);
    // A drawn trailer is held as the cargo, copy included, and reboqueAtual stays empty. A trailer
    // chosen from a card is held the other way round, which is why the two kinds end differently.
    EXPECT_EQ(f.cargaAtual.get(), copy);
    EXPECT_EQ(f.CargaSelecionada.get(), copy);
    EXPECT_FALSE(f.reboqueAtual);
    EXPECT_FLOAT_EQ(f.valorCarga, index == 0 ? 2500 : 4000) << "the drawn trailer's card price";
    EXPECT_EQ(fw.gps->destino.get(), f.pontoSelecionado.get());
    EXPECT_FALSE(fw.gps1->destino) << "the random job routes on the freight's own holder";
    EXPECT_TRUE(fw.graph1->gpsAtivado);
    EXPECT_TRUE(f.trabalhoAtivo);
    EXPECT_EQ(f.destinoText->text(), f.pontoSelecionado->name());
    EXPECT_EQ(shown(fw.icons), (std::vector<bool>{false, false}));

    // The second way to deliver, called directly without a zone or button. Unlike the deliver
    // button, it also clears the route holder, switches the route off and empties the label.
    f.entregarCarga();
    EXPECT_FLOAT_EQ(fw.money->dinheiro, 1000 + (index == 0 ? 2500 : 4000));
    // No frame has run since the delivery, and the copy is still there to be asked: it is switched
    // off, not destroyed at once.
    EXPECT_FALSE(copy->activeSelf()) << "the trailer, held as the cargo, is hidden";
    EXPECT_FALSE(fw.gps->destino);
    EXPECT_FALSE(fw.graph1->gpsAtivado);
    EXPECT_EQ(f.destinoText->text(), "");
    EXPECT_FALSE(f.trabalhoAtivo);
    EXPECT_FLOAT_EQ(f.valorCarga, 0);
    EXPECT_EQ(shown(fw.icons), (std::vector<bool>{true, true}));

    // A trailer chosen from a card before: the next random job draws none.
    f.selecionarReboque(fw.trailers[1], 1, 4000);
    GameObject* chosen = fw.selector->trailerInstance.get();
    f.aceitarTrabalhoSorteado();
    EXPECT_EQ(fw.selector->trailerInstance.get(), chosen);
}

TEST(HUDFretes, RandomJobWithAnEmptyCatalogueWarnsAndStillRoutes) {
    FreightWorld fw;
    // With no trailer to draw, nothing sets a price and valorCarga stays 0, but the job still
    // starts and gets its route. The catalogue counts as loaded even though it is empty.
    fw.catalogue->listReboques.clear();
    fw.f->aceitarTrabalhoSorteado();
    EXPECT_TRUE(fw.w.log().contains("[TRABALHO] Nenhum reboque disponível para sorteio."));
    EXPECT_TRUE(fw.catalogue->modsCarregados);
    EXPECT_TRUE(fw.f->trabalhoAtivo);
    EXPECT_TRUE(fw.graph1->gpsAtivado);
    EXPECT_FLOAT_EQ(fw.f->valorCarga, 0);
}

// Runs once per map with a fresh world, because the route to be switched off differs: graph1 for
// map 1, graph2 for map 2.
TEST(HUDFretes, CancellingATrailerJobUnhitchesDestroysTheCopyAndSwitchesEveryRouteOff) {
    for (bool mapa2 : {false, true}) {
        FreightWorld fw;
        fw.map->isMap1 = !mapa2;
        fw.map->isMap2 = mapa2;
        game::GPS* routed = mapa2 ? fw.graph2 : fw.graph1;
        // The display copy's free hitch comes first in the scene; the driven truck's holds the trailer.
        fw.w.scene().createObject("QuintaRodaExposicao")->addComponent<game::ConectarTrailer>();
        auto* hitched = fw.w.scene().createObject("QuintaRoda")->addComponent<game::ConectarTrailer>();
        // Set by hand, as nothing couples the two in this test. Cancelling has to find the hitch
        // by this flag; taking the first one in the scene would reach the free hitch and leave
        // this one engaged.
        hitched->engatado = true;
        fw.f->selecionarReboque(fw.trailers[1], 1, 4000);
        ASSERT_TRUE(routed->gpsAtivado);
        fw.f->cancelarFrete();
        // Checked before the frame runs: the hitch is undone within the call itself, ahead of the
        // check that the copy is gone.
        EXPECT_FALSE(hitched->engatado) << "the hitch holding the trailer is undone";
        fw.w.runFrames(1);
        EXPECT_FALSE(fw.selector->trailerInstance);
        EXPECT_FALSE(fw.f->reboqueAtual);
        EXPECT_FALSE(routed->gpsAtivado) << (mapa2 ? "map 2's route goes too" : "map 1");
        EXPECT_FALSE(fw.f->trabalhoAtivo);
        EXPECT_EQ(fw.f->destinoText->text(), "");
        EXPECT_FLOAT_EQ(fw.f->valorCarga, 0);
        EXPECT_FLOAT_EQ(fw.money->dinheiro, 1000) << "nothing paid";
        EXPECT_EQ(shown(fw.icons), (std::vector<bool>{true, true}));
    }
}

TEST(HUDFretes, CancellingACargoJobHidesTheCargo) {
    FreightWorld fw;
    GameObject* truck = boundCargoTruck(fw);
    // Uses the second card, so that hiding whichever slot comes first would not be enough to pass.
    pressCard(fw.f->menuPai.get(), 1);
    ASSERT_TRUE(truck->find("Carga2")->activeSelf());
    fw.f->cancelarFrete();
    EXPECT_FALSE(truck->find("Carga2")->activeSelf());
    EXPECT_FALSE(fw.graph1->gpsAtivado);
    EXPECT_FLOAT_EQ(fw.money->dinheiro, 1000);
}

TEST(HUDFretes, IniciarTrabalhoHidesTheDealershipMenuAndEndsAfterFiveSeconds) {
    FreightWorld fw;
    auto* hud = fw.w.scene().createObject("HUDGame")->addComponent<game::HUDGame>();
    hud->menuConcessionaria = fw.w.scene().createObject("MenuConcessionaria");
    fw.dealership->hudGame = hud;
    // The sequence runs up to its wait as soon as it is started: the menu is already hidden
    // although no frame has passed.
    fw.f->startSequence(fw.f->iniciarTrabalho());
    EXPECT_FALSE(hud->menuConcessionaria->activeSelf());
    EXPECT_EQ(fw.f->runningSequences(), 1);
    // 4.9 s is just short of the five seconds and 5.1 s just past them, leaving a margin for the
    // length of a frame on both sides.
    fw.w.runFor(4.9);
    EXPECT_EQ(fw.f->runningSequences(), 1);
    fw.w.runFor(0.2);
    EXPECT_EQ(fw.f->runningSequences(), 0);
}

// Crosses three kinds of job with two ways to deliver, each of the six pairs in its own world, so
// no balance or held trailer carries over from one to the next.
TEST(HUDFretes, EveryKindOfJobEndsByEitherDeliveryWithItsPricePaid) {
    enum class Kind { Cargo, Trailer, Random };
    for (Kind kind : {Kind::Cargo, Kind::Trailer, Kind::Random}) {
        for (bool zone : {true, false}) {
            FreightWorld fw;
            game::HUDFretes& f = *fw.f;
            // The truck is bound for every kind, not only for cargo: the button path needs a
            // vehicle to drive into the zone.
            GameObject* truck = boundCargoTruck(fw);
            float price = 0;
            if (kind == Kind::Cargo) {
                pressCard(f.menuPai.get(), 1);
                price = 800;
            } else if (kind == Kind::Trailer) {
                f.selecionarReboque(fw.trailers[1], 1, 4000);
                price = 4000;
            } else {
                f.aceitarTrabalhoSorteado();
                // Read after the draw, since the price depends on which trailer came up.
                price = fw.selector->currentIndex == 0 ? 2500 : 4000;
            }
            // Names the failing pair in the messages below, for example "trailer, second
            // delivery".
            const std::string what = std::string(kind == Kind::Cargo ? "cargo" : kind == Kind::Trailer ? "trailer"
                                                                                                         : "random") +
                                     (zone ? ", deliver button" : ", second delivery");
            // A failure here ends the whole test, so the remaining pairs would not run.
            ASSERT_TRUE(f.trabalhoAtivo) << what;
            if (zone)
                deliverAt(fw, f.pontoSelecionado.get(), *truck);
            else
                f.entregarCarga();
            EXPECT_FLOAT_EQ(fw.money->dinheiro, 1000 + price) << what;
            EXPECT_FALSE(f.trabalhoAtivo) << what;
            EXPECT_FLOAT_EQ(f.valorCarga, 0) << what;
            EXPECT_EQ(shown(fw.icons), (std::vector<bool>{true, true})) << what;
        }
    }
}
