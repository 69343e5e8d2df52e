/*
 * Checks the fuel station from a vehicle's entry to the last litre paid for. A trigger at the
 * station opens a copy of the menu for a vehicle with a tank, and that copy holds the panels, the
 * labels and the running total. While refuelling is held, each frame adds fuel to the shared tank
 * and takes its cost from the shared balance, until release, a full tank or too little money stops
 * it. The tests call the trigger and pointer handlers directly and then run frames, since opening,
 * pumping and closing need frames to take effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/EventTrigger.h"
#include "game/freight/FuelTrigger.h"
#include "tests/game/freight/RoadFixture.h"

using engine::EventTrigger;
using engine::GameObject;
using game::FuelHud;
using game::FuelTrigger;
using road_test::RoadWorld;

namespace {

struct Station : RoadWorld {
    FuelTrigger* station = nullptr;

    // The engine stays on unless a test turns it off; pumping tests do, so the tank does not burn meanwhile.
    explicit Station(const std::string& culture = "pt-BR") : RoadWorld(culture) {
        station = w.scene().createObject("Posto")->addComponent<FuelTrigger>();
        // The menu to copy is assigned before the first frame, so the station has it by the time
        // it starts.
        station->menuGasolina = road.menuGasolina;
        w.runFrames(1);
    }
    // Null when the station has no menu open, so a test may use the result only after an entry
    // that opened one. A destroyed copy counts as none.
    FuelHud* menu() { return station->currentMenu ? station->currentMenu->getComponent<FuelHud>() : nullptr; }
    // Drives in and lets the copy start.
    FuelHud* enter() {
        // The frame between the entry and menu() matters: the tests read labels and press buttons
        // that the copy sets up when it starts.
        station->onTriggerEnter(*body);
        w.runFrames(1);
        return menu();
    }
    EventTrigger& refuelTrigger() { return *menu()->btnRefuel->getComponent<EventTrigger>(); }
    void press() { refuelTrigger().onPointerDown({}); }
    void release() { refuelTrigger().onPointerUp({}); }
    // Litres and cost of one frame at the default pump rate and price, computed as the pump does.
    static float frameLitres() { return 0.8f * 0.02f; }
    // With the default values one frame pumps 0.8 × 0.02 = 0.016 litres and costs 6.5 × 0.016 =
    // 0.104. The multiplications keep this order so that the float result can match the pump's to
    // the last bit.
    static float frameCost() { return 6.5f * frameLitres(); }
    // Counts plays by clip and by kind together, so a looped clip and a one-shot of the same name
    // are never added up.
    int played(const std::string& clip, bool oneShot) {
        int n = 0;
        for (auto& p : audio->played()) n += p.clip == clip && p.oneShot == oneShot;
        return n;
    }
};

}  // namespace

TEST(FuelTrigger, EntryOpensOneMenuPerStationOnThePanelTheEngineAsks) {
    struct Row {
        const char* what;
        bool tagged, tank, engineOn;
        int copies;
    };
    const Row rows[] = {
        {"engine on", true, true, true, 1},
        {"engine off", true, true, false, 1},
        {"not a vehicle", false, true, true, 0},
        {"no tank", true, false, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Station s;
        if (!r.tagged) s.truck->setTag("Untagged");
        // Removed at once rather than at the end of a frame, so the tank is already missing when
        // the truck enters.
        if (!r.tank) s.w.scene().destroyImmediate(s.gas);
        s.setEngine(r.engineOn);
        FuelHud* hud = s.enter();
        EXPECT_EQ(s.menuCopies(), r.copies);
        // The log line depends on the tag alone: a tagged truck without a tank is logged but gets
        // no menu.
        EXPECT_EQ(s.w.log().count("Entrou na gasolina"), r.tagged ? 1 : 0);
        if (!r.copies) continue;
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->gasolina.get(), s.gas);
        EXPECT_EQ(hud->dinheiro.get(), s.dinheiro);
        // Exactly one panel is on, chosen by the engine: turn it off first, or refuel straight
        // away.
        EXPECT_EQ(hud->panelTurnOff->activeSelf(), r.engineOn);
        EXPECT_EQ(hud->panelRefuel->activeSelf(), !r.engineOn);
        EXPECT_EQ(hud->fuel[0]->text(), "50L");
        EXPECT_EQ(hud->totalSpent, 0);
    }
}

TEST(FuelTrigger, ASecondEntryKeepsTheOpenMenuAndLogsAgain) {
    Station s;
    FuelHud* first = s.enter();
    // A second collider with the vehicle tag, such as a trailer following its truck in, must not
    // open another menu or replace the first.
    s.station->onTriggerEnter(*s.other("Reboque", "Vehicle"));
    s.w.runFrames(1);
    EXPECT_EQ(s.menu(), first);
    EXPECT_EQ(s.menuCopies(), 1);
    EXPECT_EQ(s.w.log().count("Entrou na gasolina"), 2);
}

TEST(FuelTrigger, AnyVehicleColliderLeavingClosesTheMenuAndTheNextEntryMakesAFreshCopy) {
    Station s;
    s.setEngine(false);
    s.gas->amount = 10;
    FuelHud* first = s.enter();
    s.press();
    s.w.runFrames(10);
    ASSERT_GT(first->totalSpent, 0);
    // An untagged object leaving must not close the menu; the frame that follows would let a
    // wrongly destroyed copy disappear before the count.
    s.station->onTriggerExit(*s.other("Cone", "Untagged"));
    s.w.runFrames(1);
    EXPECT_EQ(s.menuCopies(), 1);
    // A trailer of the truck, still partly inside, leaving.
    s.station->onTriggerExit(*s.other("Reboque", "Vehicle"));
    s.w.runFrames(1);
    EXPECT_EQ(s.menuCopies(), 0);
    EXPECT_FALSE(s.station->currentMenu);
    FuelHud* second = s.enter();
    ASSERT_NE(second, nullptr);
    // The total belongs to the copy and not to the station, so the amount spent in the first menu
    // does not show up in the second.
    EXPECT_EQ(second->totalSpent, 0);
    EXPECT_EQ(second->price->text(), "R$ 0,00");
    // The close button: a destroyed menu counts as none.
    second->closeMenu->onClick.invoke();
    s.w.runFrames(1);
    EXPECT_EQ(s.menuCopies(), 0);
    // The close button destroyed the menu without any exit, and a new entry must still open one.
    EXPECT_NE(s.enter(), nullptr);
    EXPECT_EQ(s.menuCopies(), 1);
}

TEST(FuelHud, TurningTheEngineOffShowsTheRefuelPanel) {
    Station s;
    FuelHud* hud = s.enter();
    // Clicking refuel does not get past the engine check; only turning the engine off changes the
    // panel.
    hud->btnRefuel->onClick.invoke();  // engine on: stays on the turn-off panel
    EXPECT_TRUE(hud->panelTurnOff->activeSelf());
    hud->turnOffTruck->onClick.invoke();
    EXPECT_FALSE(s.vh->engineRunning());
    EXPECT_FALSE(hud->panelTurnOff->activeSelf());
    EXPECT_TRUE(hud->panelRefuel->activeSelf());
    s.w.runFrames(1);
    hud->btnRefuel->onClick.invoke();
    EXPECT_TRUE(hud->panelRefuel->activeSelf());
}

TEST(FuelHud, TheLastLitresAreChargedAloneAndTheNextFrameStops) {
    Station s;
    s.setEngine(false);
    // Leaves room for about 0.01 litre, less than the 0.016 a full frame pumps, so the last frame
    // has to be cut short.
    s.gas->amount = 50 - 0.01f;
    FuelHud* hud = s.enter();
    const float before = s.dinheiro->dinheiro;
    s.press();
    s.w.runFrames(1);
    EXPECT_EQ(s.gas->amount, 50);
    // Worked out with the same float subtraction as the room in the tank, since near 50 the
    // rounding makes the result differ slightly from 0.01. The charge is about 0.065, not the
    // 0.104 of a full frame.
    const float litres = 50 - (50 - 0.01f);
    EXPECT_FLOAT_EQ(hud->totalSpent, 6.5f * litres);
    EXPECT_FLOAT_EQ(s.dinheiro->dinheiro, before - 6.5f * litres);
    // The frame that fills the tank still counts as pumping; the next one finds no room, stops
    // without a charge and plays the stop clip.
    EXPECT_TRUE(hud->isHoldingRefuel);
    s.w.runFrames(1);
    EXPECT_FALSE(hud->isHoldingRefuel);
    EXPECT_FLOAT_EQ(s.dinheiro->dinheiro, before - 6.5f * litres);
    EXPECT_EQ(s.played("FuelPumpStop", true), 1);
}

TEST(FuelHud, ABalanceOfExactlyOneFramesCostPaysAndOneBelowStopsWithoutACharge) {
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact" : "one below");
        Station s;
        s.setEngine(false);
        s.gas->amount = 20;
        FuelHud* hud = s.enter();
        // nextafter gives the largest float below the cost, the closest possible miss. It shows
        // that a balance equal to the cost is enough and that no tolerance is applied.
        const float balance = exact ? Station::frameCost() : std::nextafter(Station::frameCost(), 0.0f);
        s.dinheiro->dinheiro = balance;
        s.press();
        s.w.runFrames(1);
        EXPECT_EQ(hud->isHoldingRefuel, exact);
        EXPECT_FLOAT_EQ(s.gas->amount, exact ? 20 + Station::frameLitres() : 20);
        // Compared exactly: paying leaves zero, and a refused frame must not touch the balance at
        // all.
        EXPECT_EQ(s.dinheiro->dinheiro, exact ? 0 : balance);
        EXPECT_FALSE(s.w.log().contains("Dinheiro insuficiente"));
    }
}

TEST(FuelHud, ThePumpLoopsWhileHeldAndPlaysTheStopClipOnce) {
    Station s;
    s.setEngine(false);
    s.gas->amount = 10;
    FuelHud* hud = s.enter();
    s.press();
    // A second press while pumping must not start the loop clip again, which the count of one
    // below checks.
    s.press();  // already pumping
    s.w.runFrames(5);
    EXPECT_EQ(s.played("FuelPumpLoop", false), 1);
    EXPECT_TRUE(hud->audioSource->loop());
    EXPECT_TRUE(hud->audioSource->isPlaying());
    s.release();
    // The second release finds the pump already stopped, so the stop clip is still played only
    // once.
    s.release();
    EXPECT_FALSE(hud->audioSource->loop());
    EXPECT_FALSE(hud->audioSource->isPlaying());
    EXPECT_EQ(s.played("FuelPumpStop", true), 1);
    // Taken after the release, so five more frames prove that the flow stopped along with the
    // sound.
    const float amount = s.gas->amount;
    s.w.runFrames(5);
    EXPECT_EQ(s.gas->amount, amount);
}

TEST(FuelHud, TheMenuItselfPumpsWhileHeld) {
    Station s;
    s.setEngine(false);
    s.gas->amount = 10;
    FuelHud* hud = s.enter();
    // The root of the menu has a trigger of its own beside the one on the refuel button, and both
    // must drive the same pump.
    auto* trigger = hud->getComponent<EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->onPointerDown({});
    s.w.runFrames(10);
    trigger->onPointerUp({});
    EXPECT_FALSE(hud->isHoldingRefuel);
    // Ten frames at 0.016 litres add 0.16, so the tank ends near 10.16.
    EXPECT_NEAR(s.gas->amount, 10 + 10 * Station::frameLitres(), 1e-4f);
}

// 50 litres at 0.8 a second take 62.5 s, and at 6.5 a litre they cost 325.
TEST(FuelHud, AnEmptyTankTakesSixtyTwoAndAHalfSecondsAndThreeHundredTwentyFiveReais) {
    Station s;
    s.setEngine(false);
    s.gas->amount = 0;
    FuelHud* hud = s.enter();
    // More than the 325 needed, so a full tank and not an empty wallet ends the pumping.
    s.dinheiro->dinheiro = 1000;
    s.press();
    // After 62.4 s about 49.92 litres are in, just short of full; the further 0.2 s carries it
    // past 62.5 s.
    s.w.runFor(62.4);
    EXPECT_LT(s.gas->amount, 50);
    EXPECT_TRUE(hud->isHoldingRefuel);
    s.w.runFor(0.2);
    EXPECT_EQ(s.gas->amount, 50);
    EXPECT_FALSE(hud->isHoldingRefuel);
    // The total is summed over some 3125 frames of 0.02 s, so rounding builds up and a small
    // tolerance is needed. The tank is compared exactly, because the last frame fills it to 50.
    EXPECT_NEAR(hud->totalSpent, 325, 0.05);
    EXPECT_NEAR(s.dinheiro->dinheiro, 1000 - 325, 0.05);
    EXPECT_FLOAT_EQ(hud->fuelFill->fillAmount(), 1);
    EXPECT_EQ(hud->capacity[0]->text(), "0 L");
}

TEST(FuelHud, LabelsInTheDeviceNumberFormat) {
    struct Row {
        const char* culture;
        const char* price;
    };
    for (const Row& r : {Row{"en-US", "R$ 12.50"}, Row{"pt-BR", "R$ 12,50"}}) {
        SCOPED_TRACE(r.culture);
        Station s(r.culture);
        s.setEngine(false);
        s.gas->amount = 37;
        FuelHud* hud = s.enter();
        // The total is set by hand and UpdateUI() called directly, so the label is tested without
        // pumping. Only the decimal separator should differ between the two cultures.
        hud->totalSpent = 12.5f;
        hud->UpdateUI();
        for (auto& label : hud->fuel) EXPECT_EQ(label->text(), "37L");
        // The capacity label shows the room left, 50 - 37 = 13, and is written with a space before
        // the unit, unlike the fuel label.
        for (auto& label : hud->capacity) EXPECT_EQ(label->text(), "13 L");
        EXPECT_EQ(hud->price->text(), r.price);
        EXPECT_FLOAT_EQ(hud->fuelFill->fillAmount(), 37.0f / 50);
        // Makes sure the loop over the fuel labels had something to check; an empty list would
        // have passed it unnoticed.
        EXPECT_EQ(hud->fuel.size(), 2u);
    }
}
