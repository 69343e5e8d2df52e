/*
 * Runs the tow service from the HUD button to the delivered truck, on a simulated clock. Opening
 * the pop-up computes a price from the distance to the nearest tow point; paying computes it
 * again, charges the balance and starts a timed sequence that moves the truck and later removes
 * the pop-up. The advertisement route starts the same sequence without a charge. Tow wires the
 * objects that share this state, and tests add their tow points before opening a pop-up, since the
 * price depends on them.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/ui/Canvas.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/HudGuincho.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/game/freight/RoadFixture.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using game::Guincho;
using game::HudGuincho;
using road_test::RoadWorld;

namespace {

// The tow service with the interface record, the driving HUD canvas, the dealership (truck, balance,
// advertisements) and the job state. The truck floats at (0, 1, 0) on a real body without gravity, so
// distances stay exact.
struct Tow : RoadWorld {
    engine::ScriptedAdService* ads = nullptr;
    Guincho* guincho = nullptr;
    game::SelecaoCarro* selecao = nullptr;
    game::PexloManager* pexlo = nullptr;
    game::HUDFretes* fretes = nullptr;
    engine::Rigidbody* rb = nullptr;
    GameObject* hudGeral = nullptr;

    // Installs the scripted advertisement service before any game component is created, and keeps
    // a pointer to it so that a test can end an advertisement itself. The engine owns the service.
    Tow() {
        auto& e = w.engine();
        ads = &static_cast<engine::ScriptedAdService&>(
            e.setService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(e)));
        engine::Scene& s = w.scene();
        hudGeral = s.createObject("HudGeral");
        hudGeral->addComponent<engine::Canvas>();
        hud->hudGeral = hudGeral;
        hud->popUpGuincho = road.popUpGuincho;
        truck->transform().setPosition({0, 1, 0});
        rb = truck->addComponent<engine::Rigidbody>();
        rb->setUseGravity(false);
        GameObject* shell = s.createObject("Shell");
        selecao = shell->addComponent<game::SelecaoCarro>();
        selecao->vehiclePrefab = truck;
        // The dealership and the tests share this one balance object, so a charge made by the tow
        // shows up directly in dinheiro.
        selecao->dinheiro = dinheiro;
        pexlo = shell->addComponent<game::PexloManager>();
        pexlo->premiadoPadrao = "rewarded";
        pexlo->selecao = selecao;
        selecao->pexlo = pexlo;
        fretes = s.createObject("HUDFretes")->addComponent<game::HUDFretes>();
        guincho = s.createObject("Guincho")->addComponent<Guincho>();
        guincho->selecao = selecao;
        guincho->hud = hud;
        guincho->hudf = fretes;
        guincho->taxaBase = 100;
        guincho->valorMetro = 0.5f;
        pexlo->guincho = guincho;
        w.runFrames(2);
        // Set after the two start-up frames, so every test begins with exactly 1000 whatever
        // start-up did to the balance.
        dinheiro->dinheiro = 1000;
    }
    // Appends to the service's list in call order, which decides ties between equally near points.
    // Yaw is in degrees and becomes the heading of the delivered truck.
    GameObject* point(const std::string& name, Vec3 at, float yaw = 0) {
        GameObject* p = w.scene().createObject(name);
        p->transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
        guincho->pontosSpawn.push_back(p);
        return p;
    }
    // What the HUD's tow button does.
    HudGuincho* open() {
        hud->CreatePopUpGuinho();
        // The newest pop-up is the last child of the canvas, so back() is the one just made; null
        // means that none was created.
        return popUps().empty() ? nullptr : popUps().back();
    }
    // Reads the canvas afresh on each call. Pointers from an earlier call must not be used once
    // their pop-up has been removed.
    std::vector<HudGuincho*> popUps() {
        std::vector<HudGuincho*> out;
        for (size_t i = 0; i < hudGeral->childCount(); ++i)
            if (auto* v = hudGeral->child(i)->getComponent<HudGuincho>()) out.push_back(v);
        return out;
    }
};

}  // namespace

// The truck is 300 m from the near point, so the price is 100 + 0.5 * 300 = 250. The far point is
// listed first and would give 550, which proves that distance beats list order. A price of zero
// still counts as paid. Without a tow point the label stays empty and paying is refused with the
// same message as a lack of money, although the balance is 1000.
TEST(Guincho, ThePriceIsTheFeePlusTheRateTimesTheDistanceToTheNearestPoint) {
    struct Row {
        const char* what;
        float taxa, valor;
        bool points;
        float price;
        const char* label;
        bool paid;
    };
    const Row rows[] = {
        {"fee and rate", 100, 0.5f, true, 250, "R$ 250,00", true},
        {"neither set", 0, 0, true, 0, "R$ 0,00", true},
        {"no tow point", 100, 0.5f, false, 0, "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Tow t;
        t.guincho->taxaBase = r.taxa;
        t.guincho->valorMetro = r.valor;
        if (r.points) {
            t.point("Longe", {0, 1, -900});
            t.point("Perto", {300, 1, 0});
        }
        HudGuincho* view = t.open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->txtPreco->text(), r.label);
        EXPECT_EQ(t.guincho->popup.get(), &view->gameObject());
        EXPECT_EQ(t.guincho->menu.get(), view->loading.get());
        if (r.points) {
            EXPECT_FLOAT_EQ(t.guincho->precoFinal, r.price);
        }
        EXPECT_TRUE(t.w.log().contains("Preço final: "));
        view->btnPagarGuincho->onClick.invoke();
        EXPECT_FLOAT_EQ(t.dinheiro->dinheiro, r.paid ? 1000 - r.price : 1000);
        EXPECT_EQ(t.w.log().contains("Guincho a caminho..."), r.paid);
        EXPECT_EQ(t.w.log().contains("Dinheiro insuficiente"), !r.paid);
    }
}

// Both points are exactly 300 m away, so a later point has to be strictly nearer to replace the
// one already found.
TEST(Guincho, OfEquallyNearPointsTheFirstInTheListWins) {
    Tow t;
    GameObject* first = t.point("Leste", {300, 1, 0});
    t.point("Norte", {0, 1, 300});
    t.guincho->CalcularPontoMaisPerto();
    EXPECT_EQ(t.guincho->pontoMaisPerto.get(), first);
    EXPECT_FLOAT_EQ(t.guincho->menorDistancia, 300);
}

// After the move 200 m remain, so the charge is 100 + 0.5 * 200 = 200, while the label still shows
// the 250 computed on opening.
TEST(Guincho, PayingChargesFromWhereTheTruckIsNowWhileTheLabelKeepsTheOpeningPrice) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    HudGuincho* view = t.open();
    t.rb->teleport({100, 1, 0}, Quat::identity());
    t.w.runFrames(1);
    view->btnPagarGuincho->onClick.invoke();
    EXPECT_FLOAT_EQ(t.dinheiro->dinheiro, 1000 - 200);
    EXPECT_EQ(view->txtPreco->text(), "R$ 250,00");
}

TEST(Guincho, ShortOfMoneyOnlyLogs) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    HudGuincho* view = t.open();
    // One cent below the price of 250. The five seconds that follow outlast the four-second
    // arrival, so a tow started by mistake would have moved the truck by then.
    t.dinheiro->dinheiro = 249.99f;
    view->btnPagarGuincho->onClick.invoke();
    t.w.runFor(5);
    EXPECT_TRUE(t.w.log().contains("Dinheiro insuficiente"));
    EXPECT_FLOAT_EQ(t.dinheiro->dinheiro, 249.99f);
    EXPECT_FALSE(t.w.log().contains("Guincho a caminho..."));
    EXPECT_EQ(t.truck->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(t.popUps().size(), 1u);
}

// Timeline from the press: the loading panel shows at once, the truck is placed at 4 s, and the
// pop-up goes 3 s after delivery. The checks bracket both moments, at 3.9 s and within the next
// 0.2 s, then at 2.9 s and 3.1 s after delivery.
TEST(Guincho, TheSequencePutsTheTruckOnThePointAfterFourSecondsAndRemovesThePopUpThreeLater) {
    Tow t;
    t.fretes->trabalhoAtivo = true;  // cancelarFrete is called at once (its effect is the job system's)
    GameObject* ponto = t.point("Ponto", {300, 1, 0}, 90);
    HudGuincho* view = t.open();
    view->btnPagarGuincho->onClick.invoke();
    EXPECT_TRUE(t.w.log().contains("Guincho a caminho..."));
    EXPECT_TRUE(view->loading->activeSelf());
    t.w.runFor(3.9);
    EXPECT_LT(t.truck->transform().position().x, 1);
    EXPECT_FALSE(t.w.log().contains("Carro entregue pelo guincho"));
    // Moving when the tow arrives: it stands still on the point all the same.
    t.rb->setVelocity({5, 0, 0});
    t.rb->setAngularVelocity({0, 1, 0});
    t.w.runUntil([&] { return t.w.log().contains("Carro entregue pelo guincho"); }, 0.2);
    EXPECT_TRUE(t.rb->isKinematic() == false);
    // Both velocities given just before arrival must be cleared, otherwise the truck would slide
    // or spin off the point. The point's 90 degree yaw is taken over along with its position.
    EXPECT_EQ(t.rb->velocity(), Vec3());
    EXPECT_EQ(t.rb->angularVelocity(), Vec3());
    EXPECT_TRUE(t.rb->isSleeping());
    EXPECT_LT(distance(t.truck->transform().position(), ponto->transform().position()), 1e-3f);
    EXPECT_LT(std::abs(t.truck->transform().eulerAngles().y - 90), 1e-2f);
    EXPECT_FALSE(view->loading->activeSelf());
    EXPECT_EQ(t.popUps().size(), 1u);
    t.w.runFor(2.9);
    EXPECT_EQ(t.popUps().size(), 1u);
    t.w.runFor(0.2);
    EXPECT_TRUE(t.popUps().empty());
    EXPECT_EQ(t.guincho->rebocando(), false);
}

// Placement spans two frames: the body is held kinematic on the point, then released in the next
// frame. The delivery message belongs to the release, so it must still be absent while the body is
// kinematic.
TEST(Guincho, TheTruckIsPlacedKinematicAndReleasedOneFrameLater) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    t.open()->btnPagarGuincho->onClick.invoke();
    t.w.runUntil([&] { return t.rb->isKinematic(); }, 5);
    EXPECT_GE(t.w.engine().time().time, 4.0);
    EXPECT_FALSE(t.w.log().contains("Carro entregue pelo guincho"));
    t.w.runFrames(1);
    EXPECT_FALSE(t.rb->isKinematic());
    EXPECT_TRUE(t.w.log().contains("Carro entregue pelo guincho"));
}

// No job is active here, so the tow must go through with the hitch marked as coupled and no
// freight to cancel.
TEST(Guincho, AHitchedTruckOutsideAJobIsStillTowed) {
    Tow t;
    auto* hitch = t.truck->addComponent<game::ConectarTrailer>();
    hitch->engatado = true;  // desconectarReboque's effect is the hitch's
    t.point("Ponto", {300, 1, 0});
    t.open()->btnPagarGuincho->onClick.invoke();
    t.w.runFor(4.2);
    EXPECT_TRUE(t.w.log().contains("Carro entregue pelo guincho"));
    EXPECT_LT(distance(t.truck->transform().position(), Vec3(300, 1, 0)), 1e-3f);
}

// One charge of 250 leaves 750, and the second press only logs. After 8 s in total the 7 s
// sequence is over, so the busy state must have ended and a new pop-up can start another tow. The
// first pop-up is gone by then, hence the fresh view.
TEST(Guincho, ASecondPayPressDuringATowIsIgnored) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    HudGuincho* view = t.open();
    view->btnPagarGuincho->onClick.invoke();
    t.w.runFor(1);
    view->btnPagarGuincho->onClick.invoke();
    EXPECT_FLOAT_EQ(t.dinheiro->dinheiro, 750);
    EXPECT_TRUE(t.w.log().contains("Guincho já está a caminho"));
    EXPECT_EQ(t.w.log().count("Guincho a caminho..."), 1);
    t.w.runFor(7);
    EXPECT_EQ(t.w.log().count("Carro entregue pelo guincho"), 1);
    view = t.open();
    view->btnPagarGuincho->onClick.invoke();
    EXPECT_EQ(t.w.log().count("Guincho a caminho..."), 2);
}

// The sequence has to remember the pop-up it started from. If it removed whichever was opened
// last, the player's new one would vanish and the old one would stay.
TEST(Guincho, APopUpOpenedDuringATowIsLeftAlone) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    HudGuincho* towing = t.open();
    towing->btnPagarGuincho->onClick.invoke();
    t.w.runFor(1);
    HudGuincho* later = t.open();
    t.w.runFor(7);
    ASSERT_EQ(t.popUps().size(), 1u);
    EXPECT_EQ(t.popUps()[0], later);
    EXPECT_FALSE(later->loading->activeSelf());
}

// The reward opens a second pop-up with its buttons and price hidden, so the player cannot pay or
// close it during the tow. Fuel goes from 20 to about 30 and the balance stays at 1000. The
// sequence later removes this pop-up and leaves the paid one, which had no tow of its own.
TEST(Guincho, TheFreeTowAfterTheAdvertisementHidesThePriceAndAddsTenLitres) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    t.gas->amount = 20;
    HudGuincho* paid = t.open();
    t.w.runFrames(2);
    paid->btnAdsGuincho->onClick.invoke();
    ASSERT_TRUE(t.ads->showing());
    t.ads->finishWithReward();
    t.w.runFrames(1);
    ASSERT_EQ(t.popUps().size(), 2u);
    HudGuincho* free = t.popUps()[1];
    EXPECT_FALSE(free->btnAdsGuincho->gameObject().activeSelf());
    EXPECT_FALSE(free->btnPagarGuincho->gameObject().activeSelf());
    EXPECT_FALSE(free->btnFechar->gameObject().activeSelf());
    EXPECT_FALSE(free->txtPreco->gameObject().activeSelf());
    EXPECT_TRUE(free->loading->activeSelf());
    EXPECT_NEAR(t.gas->amount, 30, 1e-3f);  // the idling engine burns a little meanwhile
    EXPECT_FLOAT_EQ(t.dinheiro->dinheiro, 1000);
    t.w.runFor(7.5);
    EXPECT_LT(distance(t.truck->transform().position(), Vec3(300, 1, 0)), 1e-3f);
    // The paid pop-up stays until the player closes it.
    ASSERT_EQ(t.popUps().size(), 1u);
    EXPECT_EQ(t.popUps()[0], paid);
    paid->btnFechar->onClick.invoke();
    t.w.runFrames(1);
    EXPECT_TRUE(t.popUps().empty());
}

// Without a destination the sequence still announces itself and runs to its end, but the truck
// keeps its position and no delivery is logged. No pop-up may be left behind.
TEST(Guincho, AFreeTowWithoutATowPointMovesNothing) {
    Tow t;
    t.guincho->guinchoGratis();
    EXPECT_TRUE(t.w.log().contains("Guincho a caminho..."));
    t.w.runFor(7.5);
    EXPECT_FALSE(t.w.log().contains("Carro entregue pelo guincho"));
    EXPECT_EQ(t.truck->transform().position(), Vec3(0, 1, 0));
    EXPECT_TRUE(t.popUps().empty());
}

TEST(Guincho, EveryPressOfTheTowButtonMakesAnotherPopUp) {
    Tow t;
    t.point("Ponto", {300, 1, 0});
    t.open();
    t.open();
    EXPECT_EQ(t.popUps().size(), 2u);
    // Closing acts on the pop-up whose button was pressed; the other one remains. A frame passes
    // before counting so that the removal can take effect.
    t.popUps()[0]->btnFechar->onClick.invoke();
    t.w.runFrames(1);
    EXPECT_EQ(t.popUps().size(), 1u);
}
