/*
 * Checks which lamps the lights manager turns on for the vehicle's switches, brake and gear, how
 * its state packs into bits, how it blinks, and how a trailer copies its towing vehicle. The Lamps
 * rig stands a truck on the ground with one lamp for each group; a test changes the vehicle's
 * input or gear, runs a frame so that the manager can act, and reads the lamps. Expected results
 * are vectors indexed by light group, so the lamps have to be stored in that same order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Light.h"
#include "engine/vehicle/LightsManager.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// Must name every group in the order of its enum value. The tests index the lamps by group and
// compare them whole with the vectors from only(), so a swapped or absent entry would check the
// wrong lamp.
constexpr LightGroup kGroups[] = {LightGroup::LeftBlinkers, LightGroup::RightBlinkers, LightGroup::Brake,
                                  LightGroup::Tail,         LightGroup::Reverse,       LightGroup::LowBeam};

// A truck standing on the ground with one lamp of its own in each group, in the order of kGroups.
struct Lamps {
    TestWorld w{kStep};
    GameObject* truckObject = nullptr;
    VehicleController* vc = nullptr;
    LightsManager* lights = nullptr;
    std::vector<Light*> lamps;

    Lamps() {
        Scene& s = w.scene();
        ground(s, 0, 200);
        truckObject = model(s, "Caminhao", fourWheels(), {0, 0.3f, 0});
        // The set-up is what adds the LightsManager, so the lookup and the lamps have to come
        // after it.
        vc = setUp(*truckObject, truckPreset(8000, 140000), fourWheels());
        lights = truckObject->getComponent<LightsManager>();
        for (LightGroup g : kGroups) lamps.push_back(lamp(g));
        // In manual mode the gearbox does not pick gears itself, so the gear a test sets is the
        // one that decides the reverse lamp.
        vc->transmission().setShiftMode(ShiftMode::Manual);
        w.runFor(0.5);
    }
    Light* lamp(LightGroup g) {
        GameObject* o = w.scene().createObject("Lamp", truckObject);
        auto* l = o->addComponent<Light>();
        // Each call wraps its light in a new record; sharing one record between groups is tested
        // separately.
        lights->add(g, std::make_shared<LightSource>(LightSource{l}));
        return l;
    }
    std::vector<bool> lampsOn() const {
        std::vector<bool> out;
        for (Light* l : lamps) out.push_back(l->enabled());
        return out;
    }
};

// Builds the expected state of all groups, dark except those named: only({Tail}) is true at Tail's
// index and false elsewhere.
std::vector<bool> only(std::initializer_list<LightGroup> on) {
    std::vector<bool> out(kLightGroupCount, false);
    for (LightGroup g : on) out[size_t(g)] = true;
    return out;
}

}  // namespace

TEST(LightsManager, TheSetUpMakesOneWithEmptyGroups) {
    Lamps t;
    ASSERT_NE(t.lights, nullptr);
    // The rig's own truck already has lamps, so empty groups can only be seen on a second vehicle,
    // set 20 units to the side.
    GameObject* other = model(t.w.scene(), "Outro", fourWheels(), {20, 0.3f, 0});
    setUp(*other, truckPreset(8000, 140000), fourWheels());
    auto* fresh = other->getComponent<LightsManager>();
    ASSERT_NE(fresh, nullptr);
    for (LightGroup g : kGroups) EXPECT_TRUE(fresh->records(g).empty());
}

TEST(LightsManager, EachSwitchAndGearLightsItsLamps) {
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and get the vehicle
        // as an argument.
        void (*act)(VehicleController&);
        std::vector<bool> lit;
    };
    // Low beam brings the tail lamps with it, hazards light both sides, and a brake from the
    // player or from code counts alike. Gear 0 is reverse and gear 2 is first, which lights
    // nothing.
    const Row rows[] = {
        {"nothing", [](VehicleController&) {}, only({})},
        {"low beam", [](VehicleController& v) { v.input().lowBeam = true; }, only({LightGroup::LowBeam, LightGroup::Tail})},
        {"left blinker", [](VehicleController& v) { v.input().leftBlinker = true; }, only({LightGroup::LeftBlinkers})},
        {"right blinker", [](VehicleController& v) { v.input().rightBlinker = true; }, only({LightGroup::RightBlinkers})},
        {"hazards", [](VehicleController& v) { v.input().hazardLights = true; },
         only({LightGroup::LeftBlinkers, LightGroup::RightBlinkers})},
        {"player's brake", [](VehicleController& v) { v.input().setBrake(1); }, only({LightGroup::Brake})},
        {"brake set by code", [](VehicleController& v) { v.input().setBrakeByCode(0.5f); }, only({LightGroup::Brake})},
        {"reverse gear", [](VehicleController& v) { v.transmission().setGear(0); }, only({LightGroup::Reverse})},
        {"first gear", [](VehicleController& v) { v.transmission().setGear(2); }, only({})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new truck for each row keeps one row's switch from carrying over into the next.
        Lamps t;
        // Every lamp starts lit, so a lamp the manager leaves alone shows.
        for (Light* l : t.lamps) l->setEnabled(true);
        row.act(*t.vc);
        t.w.runFrames(1);
        EXPECT_EQ(t.lampsOn(), row.lit);
        for (LightGroup g : kGroups) EXPECT_EQ(t.lights->lit(g), row.lit[size_t(g)]) << int(g);
    }
}

TEST(LightsManager, ARecordInTwoGroupsIsLitWhenEitherIs) {
    Lamps t;
    GameObject* o = t.w.scene().createObject("luzfreio", t.truckObject);
    auto* l = o->addComponent<Light>();
    auto record = std::make_shared<LightSource>(LightSource{l});
    t.lights->add(LightGroup::Brake, record);
    t.lights->add(LightGroup::Tail, record);
    t.lights->add(LightGroup::Tail, record);
    // The rig's own tail lamp and this record make two, although the record was added to the group
    // twice.
    EXPECT_EQ(t.lights->records(LightGroup::Tail).size(), 2u) << "the same record is held once";
    EXPECT_TRUE(t.lights->holds(LightGroup::Brake, l));
    EXPECT_TRUE(t.lights->holds(LightGroup::Tail, l));
    EXPECT_FALSE(t.lights->holds(LightGroup::LowBeam, l));
    EXPECT_FALSE(t.lights->holds(LightGroup::Tail, nullptr));
    struct Row {
        bool lowBeam;
        float brake;
        bool lit;
    };
    // The rows share one truck. Going from low beam alone to brake alone swaps the group that
    // keeps the lamp lit, and the last row repeats the first to show that it goes dark again after
    // both were on.
    for (const Row& row : {Row{false, 0, false}, Row{true, 0, true}, Row{false, 1, true}, Row{true, 1, true},
                           Row{false, 0, false}}) {
        t.vc->input().lowBeam = row.lowBeam;
        t.vc->input().setBrake(row.brake);
        t.w.runFrames(1);
        EXPECT_EQ(l->enabled(), row.lit) << row.lowBeam << " " << row.brake;
    }
}

TEST(LightsManager, ARecordWhoseLightIsGoneIsSkipped) {
    Lamps t;
    Light* gone = t.lamp(LightGroup::LowBeam);
    Light* kept = t.lamps[size_t(LightGroup::LowBeam)];
    // Only the Light component is destroyed. Its record stays in the group, hence the count of two
    // below, and the manager has to pass over it to reach the lamps that remain.
    t.w.scene().destroyImmediate(gone);
    t.vc->input().lowBeam = true;
    t.w.runFrames(1);
    EXPECT_TRUE(kept->enabled());
    EXPECT_EQ(t.lights->records(LightGroup::LowBeam).size(), 2u);
    // A record whose light is gone must not count as a match for a null light.
    EXPECT_FALSE(t.lights->holds(LightGroup::LowBeam, nullptr));
}

TEST(LightsManager, TheStateIsTheSwitchesAsBits) {
    Lamps t;
    // Four switches give 16 combinations. Each is read back without running a frame, so the state
    // must not depend on the manager's update.
    for (int state = 0; state < 16; ++state) {
        t.lights->setState(state);
        EXPECT_EQ(t.lights->state(), state);
    }
    t.lights->setState(0xF0 | LightsManager::kLowBeamBit);
    EXPECT_EQ(t.lights->state(), LightsManager::kLowBeamBit) << "unknown bits are ignored";
    EXPECT_TRUE(t.vc->input().lowBeam);
    EXPECT_FALSE(t.vc->input().hazardLights);
    // Setting the state replaces all the switches: the low beam from before goes off, and its lamp
    // and the tail lamp are dark below.
    t.lights->setState(LightsManager::kHazardBit);
    t.w.runFrames(1);
    EXPECT_EQ(t.lampsOn(), only({LightGroup::LeftBlinkers, LightGroup::RightBlinkers}));
    t.vc->input().hazardLights = false;
    t.vc->input().rightBlinker = true;
    // The switches were changed on the input this time, and the state follows them.
    EXPECT_EQ(t.lights->state(), LightsManager::kRightBlinkerBit);
}

TEST(LightsManager, BlinkersBlinkAboutOneAndAHalfTimesASecond) {
    Lamps t;
    Light* left = t.lamps[size_t(LightGroup::LeftBlinkers)];
    Light* right = t.lamps[size_t(LightGroup::RightBlinkers)];
    t.vc->input().leftBlinker = true;
    std::vector<double> rises;
    int litFrames = 0, frames = 0;
    bool was = false;
    // The end is worked out once, from engine time, so the test covers four seconds whatever the
    // length of a frame.
    for (double end = t.w.engine().time().time + 4.0; t.w.engine().time().time < end; ++frames) {
        t.w.runFrames(1);
        bool on = left->enabled();
        if (on && !was) rises.push_back(t.w.engine().time().time);
        litFrames += on;
        was = on;
        EXPECT_FALSE(right->enabled());
    }
    ASSERT_GE(rises.size(), 5u);
    // A period of 2/3 s puts the rises at about 0, 0.67, 1.33, 2, 2.67 and 3.33 s, which makes
    // six.
    EXPECT_EQ(rises.size(), 6u) << "4 s at 1.5 blinks a second, the first at once";
    // Six rises span five periods, hence the minus one: 5 / 3.33 s is 1.5 a second.
    double frequency = double(rises.size() - 1) / (rises.back() - rises.front());
    EXPECT_NEAR(frequency, 1.5, 0.05);
    EXPECT_NEAR(double(litFrames) / frames, 0.5, 0.05);
    t.vc->input().leftBlinker = false;
    t.w.runFrames(1);
    EXPECT_FALSE(left->enabled());
    // With the blink time back at zero, the next use starts from the beginning of a blink.
    EXPECT_EQ(t.lights->blinkTime(), 0.0f);
}

TEST(LightsManager, ALinkedTrailerFollowsItsTowingVehicle) {
    TestWorld w{kStep};
    Scene& s = w.scene();
    ground(s, 0, 400);
    GameObject* truckObject = tractor(s, {0, 0.3f, 0});
    GameObject* trailerObject = trailerModel(s, {0, 0.3f, -7.6f});
    VehiclePreset tp = truckPreset(8000, 140000);
    // The truck needs a hitch module before its set-up; the attach below goes through it.
    tp.module.kind = VehicleModuleKind::TrailerHitch;
    tp.module.pointOffset = {0, 1.3f, -1.6f};
    VehicleController* truck = setUp(*truckObject, tp, fourWheels());
    VehicleController* trailer = setUp(*trailerObject, trailerPreset(), trailerWheels());
    truck->transmission().setShiftMode(ShiftMode::Manual);
    w.runFor(0.5);
    ASSERT_TRUE(truck->modules().hitch->attach(*truck, *trailer));
    LightsManager* lead = truckObject->getComponent<LightsManager>();
    LightsManager* follower = trailerObject->getComponent<LightsManager>();
    std::vector<Light*> lamps;
    for (LightGroup g : kGroups) {
        auto* l = s.createObject("Lamp", trailerObject)->addComponent<Light>();
        follower->add(g, std::make_shared<LightSource>(LightSource{l}));
        lamps.push_back(l);
    }
    lead->setState(LightsManager::kLowBeamBit | LightsManager::kHazardBit);
    truck->transmission().setGear(0);
    truck->input().setBrake(1);
    for (int frame = 0; frame < 100; ++frame) {
        w.runFrames(1);
        // Comparing on every frame catches a trailer that blinks out of step or lags a frame
        // behind its truck.
        ASSERT_EQ(follower->state(), lead->state()) << frame;
        for (LightGroup g : kGroups) ASSERT_EQ(follower->lit(g), lead->lit(g)) << frame << " group " << int(g);
    }
    EXPECT_TRUE(lamps[size_t(LightGroup::Tail)]->enabled());
    EXPECT_TRUE(lamps[size_t(LightGroup::Reverse)]->enabled());
    EXPECT_TRUE(lamps[size_t(LightGroup::Brake)]->enabled());
    // This clears the hazards and the low beam, so the left blinker and low beam lamps must go
    // dark on the trailer as well.
    lead->setState(LightsManager::kRightBlinkerBit);
    w.runFrames(1);
    EXPECT_EQ(follower->state(), LightsManager::kRightBlinkerBit);
    EXPECT_FALSE(lamps[size_t(LightGroup::LowBeam)]->enabled());
    EXPECT_FALSE(lamps[size_t(LightGroup::LeftBlinkers)]->enabled());
}
