/*
 * Tests the engine and gearbox first as bare objects, then inside a complete truck. The bare
 * engine is advanced by hand with step(), so its starter, idle, torque and stop can be checked
 * without a scene. The bare gearbox is only configured and asked about its gears. The truck tests
 * write to the vehicle's input, let the world run, and read back gear, rpm and position. Requests
 * such as shiftUp or startStop are raised once and must act once, so the order of writing input
 * and running time matters throughout.
 */
#include <gtest/gtest.h>

#include "engine/vehicle/CombustionEngine.h"
#include "engine/vehicle/Transmission.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// Returns an engine that belongs to no vehicle: nothing advances it but the test's own step()
// calls. The starter time is in seconds, the power in kilowatts.
CombustionEngine engineOf(float starter = 5, float kw = 380) {
    VehicleEngineSettings s;
    s.starterDuration = starter;
    s.maxPowerKw = kw;
    CombustionEngine e;
    e.configure(s);
    return e;
}

}  // namespace

TEST(CombustionEngine, StartsAfterTheStarterDurationAndStops) {
    CombustionEngine e = engineOf(5);
    e.start();
    EXPECT_TRUE(e.ignition());
    EXPECT_FALSE(e.running());
    int steps = 0;
    // The cap of 1000 steps makes an engine that fails to start end in a failed check below
    // instead of an endless loop.
    while (!e.running() && steps < 1000) {
        e.step(kStep, 0, 0, false);
        ++steps;
    }
    // Time is counted in whole steps, so the start can miss 5 s by up to a step; the extra half
    // step leaves room for rounding.
    EXPECT_NEAR(steps * kStep, 5.0f, kStep * 1.5f);
    EXPECT_FLOAT_EQ(e.rpm(), e.idleRpm());
    for (int i = 0; i < 100; ++i) e.step(kStep, 0, 0, false);
    EXPECT_FLOAT_EQ(e.rpm(), e.idleRpm()) << "idles in neutral without throttle";
    e.stop();
    EXPECT_FALSE(e.running());
    EXPECT_FALSE(e.ignition());
    // Full throttle with the ignition off must not revive the engine, and 100 steps must be enough
    // for the speed to reach exactly 0.
    for (int i = 0; i < 100; ++i) e.step(kStep, 1, 0, false);
    EXPECT_FLOAT_EQ(e.rpm(), 0);
}

TEST(CombustionEngine, NewMaximumPowerActsAtOnceAndOverrunGivesNegativePower) {
    CombustionEngine e = engineOf(0.1f, 380);
    e.start();
    // These steps have to outlast the 0.1 s starter. The assertion after them ends the test if
    // they don't, since the power checks mean nothing on a standing engine.
    for (int i = 0; i < 20; ++i) e.step(kStep, 0, 0, false);
    ASSERT_TRUE(e.running());
    float full = e.torqueAt(1500);
    e.setMaxPowerKw(80);
    // No step() lies between the setter and this call, so the torque curve must use the new limit
    // directly. It scales in proportion: 80 / 380 leaves about 21 % of the torque at the same rpm.
    EXPECT_NEAR(e.torqueAt(1500), full * 80 / 380, full * 1e-4f);
    e.step(kStep, 1, 2000, true);
    EXPECT_GT(e.powerKw(), 0);
    EXPECT_LE(e.powerKw(), 80.5f);
    e.step(kStep, 0, 2000, true);
    EXPECT_LT(e.powerKw(), 0) << "the wheels drive the engine";
    EXPECT_LT(e.torque(), 0);
    // A negative limit is stored as 0. The NaN that follows must not be stored either: it would
    // compare unequal to everything and fail the check.
    e.setMaxPowerKw(-5);
    EXPECT_FLOAT_EQ(e.maxPowerKw(), 0);
    e.setMaxPowerKw(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(e.maxPowerKw(), 0);
}

TEST(Transmission, IndexesReverseThenNeutralThenForwardWithNames) {
    struct Row {
        std::vector<float> reverse;
        std::vector<std::string> names;
    };
    // Gears are indexed from the last reverse upwards. One reverse ratio gives 1 + 1 + 3 = 5 gears
    // with neutral at index 1; two give 6 gears with neutral at index 2, and the reverse names
    // gain numbers that count down towards neutral.
    for (const Row& row : {Row{{6}, {"R", "N", "1", "2", "3"}}, Row{{6, 4}, {"R2", "R1", "N", "1", "2", "3"}}}) {
        VehicleGearboxSettings s;
        s.reverseRatios = row.reverse;
        s.forwardRatios = {5, 3, 1};
        Transmission t;
        t.configure(s);
        // Must be an assertion that stops the test, because the loop below uses gearCount() to
        // index row.names.
        ASSERT_EQ(t.gearCount(), int(row.names.size()));
        for (int i = 0; i < t.gearCount(); ++i) EXPECT_EQ(t.gearName(i), row.names[size_t(i)]);
        EXPECT_EQ(t.gearIndex(), t.neutralIndex());
        EXPECT_EQ(t.gearName(), "N");
        // Index 0 is a reverse gear in both rows. Its ratio was configured as a positive 6, so the
        // minus sign that turns the wheels backwards comes from the gearbox.
        t.setGear(0);
        EXPECT_TRUE(t.inReverse());
        EXPECT_LT(t.totalRatio(), 0);
        t.setGear(t.neutralIndex() + 1);
        EXPECT_EQ(t.gearName(), "1");
        EXPECT_GT(t.totalRatio(), 0);
    }
}

TEST(VehicleController, NoStartOnThrottleWhenSwitchedOffAndStartStopRequests) {
    for (bool startOnThrottle : {false, true}) {
        SCOPED_TRACE(startOnThrottle);
        TestWorld w(kStep);
        ground(w.scene());
        auto spots = fourWheels();
        GameObject* truck = model(w.scene(), "Caminhao", spots, {0, 0.3f, 0});
        VehicleController* vc = setUp(*truck, truckPreset(6000, 140000), spots);
        vc->combustionEngine().startOnThrottle = startOnThrottle;
        vc->input().setThrottle(1);
        w.runFor(2.0);
        EXPECT_EQ(vc->engineRunning(), startOnThrottle);
        // The throttle goes back to 0 before the stop request; otherwise the row with
        // startOnThrottle set could start the engine again right after stopping it.
        vc->input().setThrottle(0);
        vc->input().startStop = true;
        w.runFor(2.0);
        EXPECT_EQ(vc->engineRunning(), !startOnThrottle) << "start/stop toggles";
    }
}

TEST(VehicleController, AutomaticGearboxShiftsUpWithSpeed) {
    Road r(6000, 80);
    r.vc->transmission().setGear(r.vc->transmission().neutralIndex() + 1);
    r.vc->input().setThrottle(1);
    int last = r.vc->gearIndex();
    std::vector<int> seen{last};
    // The callback has two jobs: it logs a gear whenever it differs from the last one logged, and
    // it ends the run above 70 km/h.
    r.secondsUntil([&] {
        if (r.vc->gearIndex() != last) seen.push_back(last = r.vc->gearIndex());
        return r.kmh() > 70;
    }, 90);
    // Four entries are the starting gear plus three changes. Indexes 2, 3, 4, 5 pass; 2, 3, 5 or a
    // drop back to 2 would fail in the loop below.
    EXPECT_GE(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1) << "one gear at a time, upwards";
    EXPECT_LE(r.vc->engineRpm(), r.vc->combustionEngine().limiterRpm() * 1.03f);
}

TEST(VehicleController, ReverseChangeByItselfOrOnlyOnShiftInput) {
    for (ReverseChange change : {ReverseChange::ByItself, ReverseChange::OnShiftInput}) {
        bool byItself = change == ReverseChange::ByItself;
        SCOPED_TRACE(byItself);
        Road r(6000, 80);
        Transmission& t = r.vc->transmission();
        t.setReverseChange(change);
        r.vc->input().setThrottle(1);
        r.w.runFor(0.5);
        EXPECT_EQ(t.inForward(), byItself) << "throttle in neutral at a standstill";
        r.vc->input().setThrottle(0);
        r.vc->input().setBrake(1);
        // Three seconds cover both coming to a standstill and then holding the brake there, which
        // is what asks for reverse in the ByItself case.
        r.w.runFor(3.0);
        r.vc->input().setBrake(0);
        r.w.runFor(0.2);
        EXPECT_EQ(t.inReverse(), byItself) << "holding the brake at a standstill";
        // With ByItself the gearbox is already in reverse; the shift request is for the other
        // mode, which is still in neutral.
        if (byItself) continue;
        r.vc->input().shiftDown = true;
        r.w.runFor(0.1);
        EXPECT_TRUE(t.inReverse()) << "the player's shift goes from neutral to reverse";
    }
}

TEST(VehicleController, ManualGearboxHoldsItsGearUntilShifted) {
    Road r(6000, 80);
    Transmission& t = r.vc->transmission();
    t.setShiftMode(ShiftMode::Manual);
    r.vc->input().shiftUp = true;
    r.vc->input().setThrottle(1);
    // At full throttle first gear runs into the limiter well within this time, the point where an
    // automatic would have changed up. Staying in "1" also shows that the single shiftUp was used
    // once and not repeated.
    r.w.runFor(15.0);
    EXPECT_EQ(t.gearName(), "1");
    EXPECT_GT(r.vc->engineRpm(), r.vc->combustionEngine().limiterRpm() * 0.95f) << "on the limiter";
    r.vc->input().shiftUp = true;
    r.w.runFor(0.1);
    EXPECT_EQ(t.gearName(), "2");
}

TEST(VehicleController, RewritingTheShiftModesEveryFrameChangesNothing) {
    std::vector<Vec3> paths[2];
    std::vector<int> gears[2];
    // Both runs get identical input. Run 0 leaves the shift mode as the fixture set it, so the
    // comparison presumes that this is Automatic; run 1 writes the same modes again before every
    // frame. A setter that restarted a shift or a timer would make the runs drift apart.
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
        Road r(6000, 80);
        Transmission& t = r.vc->transmission();
        t.setReverseChange(ReverseChange::OnShiftInput);
        r.vc->input().shiftUp = true;
        r.vc->input().setThrottle(1);
        for (int i = 0; i < 1500; ++i) {
            if (rewrite) {
                t.setShiftMode(ShiftMode::Automatic);
                t.setReverseChange(ReverseChange::OnShiftInput);
            }
            r.w.runFrames(1);
            // Takes 30 samples per run. They are compared for exact equality, so even a tiny
            // difference in the path counts.
            if (i % 50 == 0) {
                paths[rewrite].push_back(r.truck->transform().position());
                gears[rewrite].push_back(t.gearIndex());
            }
        }
    }
    EXPECT_EQ(gears[0], gears[1]);
    EXPECT_EQ(paths[0], paths[1]);
}
