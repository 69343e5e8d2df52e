/*
 * Drives a truck's fuel tank with scripted speed and engine power, one physics step at a time, and
 * checks consumption, running dry and refuelling. Tank wires the three parties together: the
 * vehicle controller supplies the driving state, Gasolina burns fuel from it, and the HUD record
 * holds the pop-up that an empty tank shows. A test sets the state with drive(), may overwrite the
 * amount directly, then calls step(). That step is needed because assigning zero raises no event
 * by itself; the tank notices it when the simulation advances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/vehicle/VehicleController.h"
#include "game/freight/Gasolina.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::VehicleController;
using game::Gasolina;

namespace {

// A tank on a vehicle controller in scripted mode, and the interface record with its out-of-fuel pop-up.
struct Tank {
    testing_support::TestWorld w{0.02f};
    game::HUDGame* hud = nullptr;
    GameObject* popUp = nullptr;
    VehicleController* vh = nullptr;
    Gasolina* gas = nullptr;
    int outOfFuel = 0;

    Tank() {
        w.load([this](engine::Scene& s) {
            hud = s.createObject("HUD")->addComponent<game::HUDGame>();
            popUp = s.createObject("WithoutFuel");
            // Starts hidden, so finding it active later proves that the empty tank opened it.
            popUp->setActive(false);
            hud->withoutfuelPopUp = popUp;
            GameObject* truck = s.createObject("Truck");
            vh = truck->addComponent<VehicleController>();
            vh->setScripted({});
            gas = truck->addComponent<Gasolina>();
            gas->onOutOfFuel.add([this] { ++outOfFuel; });
        });
    }
    // Speed in km/h, power in kW.
    void drive(float kmh, float powerKw, bool running = true) {
        // Builds a fresh state on every call, so nothing carries over from an earlier drive(). The
        // state stays in force over later steps until it is replaced. Speed goes in as m/s: 120
        // km/h becomes 33.3.
        VehicleController::ScriptedState s;
        s.engineRunning = s.ignition = running;
        s.speed = kmh / 3.6f;
        s.powerKw = powerKw;
        vh->setScripted(s);
    }
    // One physics step (0.02 s, one frame).
    void step() { w.runFrames(1); }
};

}  // namespace

// Built without a scene, so these are the bare field defaults. The rates expected further down
// rest on them: idling costs 3 * 4 = 12 L/h and top consumption without load 3 * 55 = 165 L/h.
TEST(Gasolina, DefaultsAreAFullFiftyLitreTank) {
    Gasolina g;
    EXPECT_EQ(g.amount, 50);
    EXPECT_EQ(g.capacity, 50);
    EXPECT_EQ(g.consumptionMultiplier, 3);
    EXPECT_EQ(g.idleConsumption, 4);
    EXPECT_EQ(g.maxConsumptionPerHour, 55);
    EXPECT_TRUE(g.engineRunning);
}

// The expected rate is 3 * (4 + 51 * f) * (1 + 0.8 * load), where f is speed / 120, capped at 1.
// At 60 km/h and half load: 3 * (4 + 25.5) = 88.5, times 1.4 = 123.9. Below 2 km/h load is ignored
// and the idle rate of 12 applies; a stopped engine burns nothing.
TEST(Gasolina, ConsumptionFollowsSpeedAndLoad) {
    struct Row {
        float kmh, load;  // load as a fraction of the 380 kW maximum
        bool running;
        float perHour;
    };
    // 2 km/h is the first speed of the model: a speed factor of 1/60.
    const Row rows[] = {
        {1, 0, true, 12},    {1, 1, true, 12},          {2, 0, true, 3 * (4 + 51.0f / 60)},
        {2, 1, true, 3 * (4 + 51.0f / 60) * 1.8f},      {120, 0, true, 165},
        {120, 1, true, 297}, {60, 0.5f, true, 123.9f},  {200, 0, true, 165},
        {0, 0.5f, true, 12}, {90, 1, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kmh << " km/h, load " << r.load << (r.running ? "" : ", off"));
        Tank t;
        t.drive(r.kmh, r.load * 380, r.running);
        t.step();
        // The per-distance figure is capped at 99.9 and is zero at standstill. 165 L/h at 120 km/h
        // would be 137.5 and is capped, while at 200 km/h it is 82.5 and passes through.
        const float expected100 = std::min(99.9f, r.kmh > 0 ? r.perHour * 100 / r.kmh : 0);
        EXPECT_NEAR(t.gas->consumptionPerHour, r.perHour, 1e-3f);
        EXPECT_NEAR(t.gas->consumptionLPer100km, expected100, 1e-3f);
        EXPECT_NEAR(t.gas->currentSpeed, r.kmh, 1e-3f);
        EXPECT_NEAR(t.gas->amount, 50 - 0.02f * r.perHour / 3600, 1e-5f);
    }
}

// Power of -380 kW counts as full load, 165 * 1.8 = 297 L/h. With a maximum of zero the load share
// must become 0 instead of a division by zero, which would make the amount non-finite; the rate
// then falls to 165.
TEST(Gasolina, GeneratedPowerCountsAbsoluteAndNoMaximumPowerIsNoLoad) {
    Tank t;
    t.drive(120, -380);  // overrun: the wheels drive the engine
    t.step();
    EXPECT_NEAR(t.gas->consumptionPerHour, 297, 1e-3f);
    EXPECT_FLOAT_EQ(t.gas->generatedPower, 380);
    t.vh->combustionEngine().setMaxPowerKw(0);
    t.step();
    EXPECT_FLOAT_EQ(t.gas->maxPower, 0);
    EXPECT_NEAR(t.gas->consumptionPerHour, 165, 1e-3f);
    EXPECT_TRUE(std::isfinite(t.gas->amount));
}

TEST(Gasolina, ASaveOfNoFuelRaisesTheEventOnceStopsTheEngineAndShowsThePopUp) {
    Tank t;
    t.drive(0, 0);
    t.gas->amount = 0;  // the per-truck save applied after rigging
    EXPECT_EQ(t.outOfFuel, 0);
    t.step();
    EXPECT_EQ(t.outOfFuel, 1);
    EXPECT_FALSE(t.vh->engineRunning());
    EXPECT_FALSE(t.gas->engineRunning);
    EXPECT_TRUE(t.popUp->activeSelf());
    EXPECT_EQ(t.w.log().count("Sem combustível."), 1);
    // Twenty more steps on the empty tank must not raise the event again.
    t.w.runFrames(20);
    EXPECT_EQ(t.outOfFuel, 1);
    EXPECT_TRUE(t.popUp->activeSelf());
    EXPECT_EQ(t.gas->consumptionPerHour, 0);
}

// The warning and the event repeat differently. Starting the engine directly on the controller
// bypasses the tank's refusal, so the next step stops it and logs a second time, but the event
// stays at one because no fuel was added in between.
TEST(Gasolina, AnEngineStartedOnAnEmptyTankStopsAtTheNextStep) {
    Tank t;
    t.drive(0, 0);
    t.gas->amount = 0;
    t.step();
    t.gas->StartEngine();  // refused: nothing in the tank
    EXPECT_FALSE(t.vh->engineRunning());
    t.vh->startEngine();  // the HUD's ignition
    t.step();
    EXPECT_FALSE(t.vh->engineRunning());
    EXPECT_EQ(t.w.log().count("Sem combustível."), 2);
    EXPECT_EQ(t.outOfFuel, 1);
}

TEST(Gasolina, ARefuelAndANewEmptyingRaiseTheEventAgainAndTheRefuelHidesThePopUp) {
    Tank t;
    t.drive(0, 0);
    t.gas->amount = 0;
    t.step();
    // Any fuel above zero is enough to re-arm the event and hide the pop-up at the next step. The
    // engine stays off until StartEngine(), so that step burns nothing of the 0.001 L.
    t.gas->Refuel(0.001f);
    t.step();
    EXPECT_FALSE(t.popUp->activeSelf());
    t.gas->StartEngine();
    EXPECT_TRUE(t.vh->engineRunning());
    // 12 L/h burns 0.001 L in 0.3 s.
    t.w.runFor(0.5);
    EXPECT_EQ(t.gas->amount, 0);
    EXPECT_EQ(t.outOfFuel, 2);
    EXPECT_TRUE(t.popUp->activeSelf());
}

// No step runs here, so consumption cannot blur the exact values. The amount stays within 0 and
// the capacity of 50, and NaN or infinity leaves it at 20, which is 20 / 50 = 0.4 of the tank.
TEST(Gasolina, ChangesAreClampedAndANonFiniteChangeIsIgnored) {
    Tank t;
    t.gas->amount = 45;
    t.gas->refuelAds();
    EXPECT_EQ(t.gas->amount, 50);
    t.gas->Refuel(-80);
    EXPECT_EQ(t.gas->amount, 0);
    t.gas->Refuel(20);
    t.gas->Refuel(std::numeric_limits<float>::quiet_NaN());
    t.gas->Refuel(std::numeric_limits<float>::infinity());
    EXPECT_EQ(t.gas->amount, 20);
    EXPECT_FLOAT_EQ(t.gas->FuelPercentage(), 0.4f);
    EXPECT_TRUE(t.gas->HasFuel());
}

// An empty tank would normally log and touch the pop-up; without a controller on the same object
// it does neither, even over several frames.
TEST(Gasolina, WithoutAVehicleControllerNothingHappens) {
    testing_support::TestWorld w{0.02f};
    Gasolina* gas = nullptr;
    GameObject* popUp = nullptr;
    w.load([&](engine::Scene& s) {
        auto* hud = s.createObject("HUD")->addComponent<game::HUDGame>();
        popUp = s.createObject("WithoutFuel");
        hud->withoutfuelPopUp = popUp;
        gas = s.createObject("Truck")->addComponent<Gasolina>();
    });
    gas->amount = 0;
    w.runFrames(5);
    EXPECT_TRUE(popUp->activeSelf());  // left as it was
    EXPECT_FALSE(w.log().contains("Sem combustível."));
}

TEST(Gasolina, TheTenLitreRewardHidesThePopUp) {
    Tank t;
    t.drive(0, 0);
    t.gas->amount = 0;
    t.step();
    ASSERT_TRUE(t.popUp->activeSelf());
    game::SelecaoCarro* selecao = nullptr;
    game::PexloManager* pexlo = nullptr;
    GameObject* shell = t.w.scene().createObject("Shell");
    selecao = shell->addComponent<game::SelecaoCarro>();
    selecao->hudGame = t.hud;
    selecao->vehiclePrefab = &t.gas->gameObject();
    pexlo = shell->addComponent<game::PexloManager>();
    pexlo->ad = true;  // the tester build grants the reward at once
    pexlo->selecao = selecao;
    pexlo->abastecerAds();
    // Exactly 10, since no step runs after the reward. The pop-up is therefore hidden within the
    // call itself, not by the tank's next step.
    EXPECT_EQ(t.gas->amount, 10);
    EXPECT_FALSE(t.popUp->activeSelf());
}
