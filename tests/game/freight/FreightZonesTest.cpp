// The job zone's entry and exit rules and the delivery zone's button and hitch.
#include <gtest/gtest.h>

#include "game/freight/ConectarTrailer.h"
#include "game/freight/triggerTrabalho.h"
#include "tests/game/freight/FreightFixture.h"

using namespace freight_test;

namespace {

// Members are built in the order they are declared. fw must stay first because the other three use
// its scene, and zone must come before trailerSpawn and trigger, which hang on it.
struct Zone {
    FreightWorld fw;
    GameObject* zone = fw.w.scene().createObject("ZonaCarga");
    GameObject* trailerSpawn = fw.w.scene().createObject("SpawnReboque", zone);
    game::triggerTrabalho* trigger = zone->addComponent<game::triggerTrabalho>();

    Zone() {
        zone->transform().setPosition({200, 0, 0});
        // The offset is local to the zone, which is then turned by 45 degrees, so in the world it
        // becomes about 8.49 m on each of x and z. Copying the local position or ignoring the
        // rotation would fail the checks on the job spawn point.
        trailerSpawn->transform().setLocalPosition({0, 0, 12});
        zone->transform().setEulerAngles({0, 45, 0});
        trigger->spawnPositionTrailer = trailerSpawn;
        trigger->menuFretes = fw.f;
    }
    // The menu counts as open only with both the canvas and the menu component on, the two
    // switches that accepting a job turns off.
    bool menuOpen() const { return fw.canvas->activeSelf() && fw.f->menuSistemaTrabalho->enabled(); }
};

}  // namespace

// The cargo page needs all three conditions: the vehicle tag, cargo slots and no job in progress.
// Each later row breaks at least one of them and must get the trailer page; the menu itself opens
// for every row.
TEST(triggerTrabalho, EntryOpensTheCargoPageOnlyForACargoTruckWithNoJob) {
    struct Row {
        const char* what;
        bool tagged, cargoSlots, jobInProgress, cargoPage;
    } rows[] = {
        {"cargo truck, no job", true, true, false, true},
        {"truck with a fifth wheel", true, false, false, false},
        {"driver on foot", false, false, false, false},
        {"cargo truck during a job", true, true, true, false},
        {"untagged object with cargo slots", false, true, false, false},
    };
    for (const Row& r : rows) {
        Zone z;
        // The second argument decides whether the truck gets cargo slots; a root without them is
        // given a hitch below instead.
        GameObject* root = z.fw.cargoTruck({"Carga1"}, r.cargoSlots);
        if (!r.tagged) root->setTag("");
        if (!r.cargoSlots) root->addComponent<game::ConectarTrailer>();
        // The flag is set directly, with no job accepted, so that it alone makes the difference
        // between the first and fourth rows.
        z.fw.f->trabalhoAtivo = r.jobInProgress;
        z.trigger->onTriggerEnter(z.fw.collider(*root));
        EXPECT_TRUE(z.menuOpen()) << r.what;
        // Exactly one of the two pages is on, and the open button follows the cargo page.
        EXPECT_EQ(z.fw.cargoPage->activeSelf(), r.cargoPage) << r.what;
        EXPECT_EQ(z.fw.trailerPage->activeSelf(), !r.cargoPage) << r.what;
        EXPECT_EQ(z.fw.btnAbrir->activeSelf(), r.cargoPage) << r.what;
        const engine::Transform& spawn = z.fw.jobSpawn->transform();
        if (r.cargoPage) {
            // The job spawn point starts at the origin and the cargo page leaves it there, as
            // cargo needs no place to put a trailer. The trailer page moves it to the zone's own
            // spawn, rotation included.
            EXPECT_LT(spawn.position().length(), 1e-4f) << r.what << ": the job spawn point stays";
        } else {
            EXPECT_LT((spawn.position() - z.trailerSpawn->transform().position()).length(), 1e-4f) << r.what;
            EXPECT_NEAR(spawn.eulerAngles().y, 45, 1e-3f) << r.what;
        }
    }
}

TEST(triggerTrabalho, AZoneWithoutATrailerSpawnLeavesTheJobSpawnPoint) {
    Zone z;
    // Without a spawn the trailer page must still open and the job spawn point keep the position
    // set next.
    z.trigger->spawnPositionTrailer = nullptr;
    z.fw.jobSpawn->transform().setPosition({1, 2, 3});
    z.trigger->onTriggerEnter(z.fw.collider(*z.fw.w.scene().createObject("Motorista")));
    EXPECT_TRUE(z.fw.trailerPage->activeSelf());
    EXPECT_LT((z.fw.jobSpawn->transform().position() - Vec3{1, 2, 3}).length(), 1e-4f);
}

// The menu is opened once and stays open through two exits that must not close it, one during a
// job and one by an untagged collider. The exit that does close it therefore has to come last.
TEST(triggerTrabalho, LeavingClosesTheMenuOnlyForAVehicleColliderWithNoJob) {
    Zone z;
    GameObject* truck = z.fw.w.scene().createObject("Caminhao");
    truck->setTag("Vehicle");
    auto* own = truck->addComponent<engine::BoxCollider>();
    GameObject* child = z.fw.cargoTruck({});  // its collider sits on an untagged child
    z.trigger->onTriggerEnter(*own);
    z.fw.f->trabalhoAtivo = true;
    z.trigger->onTriggerExit(*own);
    EXPECT_TRUE(z.menuOpen()) << "a vehicle leaving during a job keeps the menu";
    z.fw.f->trabalhoAtivo = false;
    // Entry accepts a collider on an untagged child of a tagged truck, while exit looks at the
    // collider's own tag. This call therefore changes nothing, even with no job in progress.
    z.trigger->onTriggerExit(z.fw.collider(*child));
    EXPECT_TRUE(z.menuOpen()) << "the exit tests the collider's own object";
    z.trigger->onTriggerExit(*own);
    EXPECT_FALSE(z.menuOpen());
    EXPECT_FALSE(z.fw.canvas->activeSelf());
}

// Each entry overwrites the zone's hitch, also with null when whoever enters has none. With the
// driver last, conectorReboque is empty and the delivery leaves the trailer coupled; with the
// tractor last, it is undone.
TEST(TriggerEntregaCarga, TheLastEntryDecidesWhichHitchTheDeliveryUndoes) {
    for (bool truckLast : {true, false}) {
        FreightWorld fw;
        GameObject* point = fw.points[3];
        auto* zone = point->getComponent<game::TriggerEntregaCarga>();
        GameObject* tractor = fw.w.scene().createObject("Cavalo");
        tractor->setTag("Vehicle");
        GameObject* fifth = fw.w.scene().createObject("attachmentpoint", tractor);
        auto* hitch = fifth->addComponent<game::ConectarTrailer>();
        hitch->engatado = true;
        auto* engate = fw.w.scene().createObject("EngateTrailer")->addComponent<engine::Button>();
        // The hitch's own button, which has to go off together with the coupling and stay on when
        // the coupling stays.
        hitch->engate = engate;
        GameObject* driver = fw.w.scene().createObject("Motorista");
        if (truckLast) zone->onTriggerEnter(fw.collider(*driver));
        zone->onTriggerEnter(fw.collider(*tractor));
        if (!truckLast) zone->onTriggerEnter(fw.collider(*driver));
        EXPECT_EQ(zone->conectorReboque.get(), truckLast ? hitch : nullptr);
        // Holds in both orders: a driver entering after the tractor clears the hitch but does not
        // hide the button.
        EXPECT_TRUE(fw.deliver->gameObject().activeSelf()) << "a vehicle entered";
        fw.deliver->onClick.invoke();
        EXPECT_EQ(hitch->engatado, !truckLast);
        EXPECT_EQ(engate->gameObject().activeSelf(), !truckLast);
        EXPECT_FALSE(fw.deliver->gameObject().activeSelf());
        // The point goes off whichever entry came last, so closing the zone does not depend on a
        // hitch being found.
        EXPECT_FALSE(point->activeSelf()) << "the zone switches itself off";
    }
}

TEST(TriggerEntregaCarga, OnlyAVehicleShowsTheButtonAndTheLastZoneToShowItIsTheOneThatPays) {
    FreightWorld fw;
    GameObject* driver = fw.w.scene().createObject("Motorista");
    auto* porto = fw.points[2]->getComponent<game::TriggerEntregaCarga>();
    auto* usina = fw.points[3]->getComponent<game::TriggerEntregaCarga>();
    porto->onTriggerEnter(fw.collider(*driver));
    EXPECT_FALSE(fw.deliver->gameObject().activeSelf());
    GameObject* truck = fw.cargoTruck({"Carga1"});
    // The truck enters two zones without leaving the first, so the button is bound twice and only
    // the later zone, Usina, may answer the click.
    porto->onTriggerEnter(fw.collider(*truck));
    usina->onTriggerEnter(fw.collider(*truck));
    // The value is set by hand with no job accepted; 1000 + 300 gives the 1300 expected below.
    fw.f->valorCarga = 300;
    fw.deliver->onClick.invoke();
    EXPECT_FLOAT_EQ(fw.money->dinheiro, 1300) << "paid once, by one zone";
    EXPECT_TRUE(fw.points[2]->activeSelf());
    EXPECT_FALSE(fw.points[3]->activeSelf());
    // The delivery hid the button, so it is switched back on to test the exit rule: a driver
    // leaving keeps it and a vehicle leaving hides it.
    fw.deliver->gameObject().setActive(true);
    usina->onTriggerExit(fw.collider(*driver));
    EXPECT_TRUE(fw.deliver->gameObject().activeSelf());
    usina->onTriggerExit(fw.collider(*truck));
    EXPECT_FALSE(fw.deliver->gameObject().activeSelf());
}
