/*
 * Tests how keyboard and gamepad reach a vehicle. The tests set raw keys, buttons and axes on the
 * engine's input, run a frame so that the devices component passes them on, and read the input of
 * the vehicle being driven. Held controls become values, presses become requests or toggles, and a
 * single vehicle at a time receives them. The later tests cover what silences the devices:
 * unmapped keys, a focused text field, a lost vehicle and an unplugged pad.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleDevices.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// A scene with devices and one truck that has taken them.
struct Driven {
    TestWorld w{kStep};
    VehicleDevices* devices = nullptr;
    VehicleController* vc = nullptr;

    // The single frame at the end lets the truck take the devices; without it a test's first input
    // would have nobody to go to.
    Driven() {
        Scene& s = w.scene();
        ground(s, 0, 400);
        devices = s.createObject("Devices")->addComponent<VehicleDevices>();
        vc = truck({0, 0.3f, 0});
        w.runFrames(1);
    }
    // Adds a truck to the same scene. With autoSetup off it leaves the devices to others, as a
    // vehicle not driven from this machine should.
    VehicleController* truck(Vec3 at, bool autoSetup = true) {
        GameObject* g = model(w.scene(), "Caminhao", fourWheels(), at);
        VehicleController* c = setUp(*g, truckPreset(8000, 140000), fourWheels());
        c->input().setAutoSetup(autoSetup);
        return c;
    }
    Input& input() { return w.engine().input(); }
};

// The values a held control can change, in the order the tables below rely on. The defaulted
// comparison is exact, so 0.999 does not pass for 1.
struct Values {
    float throttle = 0, brake = 0, steering = 0, handbrake = 0;
    bool horn = false;
    bool operator==(const Values&) const = default;
};

Values read(const VehicleInput& in) {
    return {in.throttle(), in.playerBrake(), in.steering(), in.handbrake(), in.horn};
}

// Lets a failed comparison print the values by name; the test library finds the operator because
// it shares the type's namespace.
std::ostream& operator<<(std::ostream& o, const Values& v) {
    return o << "throttle " << v.throttle << " brake " << v.brake << " steering " << v.steering << " handbrake "
             << v.handbrake << " horn " << v.horn;
}

}  // namespace

TEST(VehicleDevices, HeldKeysAndButtonsGiveExactlyZeroOrOne) {
    struct Row {
        const char* name;
        std::function<void(Input&, bool)> hold;
        Values held;
    };
    // Each helper returns a function that keeps its own copy of the key or button, so the table
    // can press and release any control through the same call.
    auto key = [](Key k) { return [k](Input& in, bool on) { in.setKey(k, on); }; };
    auto pad = [](int b) { return [b](Input& in, bool on) { in.setGamepadButton(b, on); }; };
    const Row rows[] = {
        {"W", key(Key::W), {1, 0, 0, 0, false}},          {"up arrow", key(Key::Up), {1, 0, 0, 0, false}},
        {"S", key(Key::S), {0, 1, 0, 0, false}},          {"down arrow", key(Key::Down), {0, 1, 0, 0, false}},
        {"A", key(Key::A), {0, 0, -1, 0, false}},         {"right arrow", key(Key::Right), {0, 0, 1, 0, false}},
        {"space", key(Key::Space), {0, 0, 0, 1, false}},  {"H", key(Key::H), {0, 0, 0, 0, true}},
        {"pad A", pad(0), {0, 0, 0, 1, false}},           {"pad B", pad(1), {0, 0, 0, 0, true}},
        {"pad left", pad(13), {0, 0, -1, 0, false}},      {"pad right", pad(14), {0, 0, 1, 0, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new scene for each row, so that no key of an earlier row is still held.
        Driven t;
        row.hold(t.input(), true);
        // After three frames the value is exactly 1, not still rising; after the release one frame
        // is enough to bring everything back to 0.
        t.w.runFrames(3);
        EXPECT_EQ(read(t.vc->input()), row.held);
        row.hold(t.input(), false);
        t.w.runFrames(1);
        EXPECT_EQ(read(t.vc->input()), Values{});
    }
}

TEST(VehicleDevices, TriggersAndStickGiveTheirTravelBeyondTheDeadZone) {
    struct Row {
        int axis;
        float value;
        Values expected;
    };
    // Axis 5 is the throttle, 4 the brake and 0 the steering. What lies beyond a dead zone of 0.15
    // is stretched to the full range: (0.575 - 0.15) / (1 - 0.15) = 0.5. Values of 0.1 and 0.14
    // lie inside it and give 0, while full travel still gives 1.
    for (const Row& row : {Row{5, 1, {1, 0, 0, 0, false}}, Row{5, 0.575f, {0.5f, 0, 0, 0, false}},
                           Row{4, 0.1f, {}}, Row{4, 1, {0, 1, 0, 0, false}}, Row{0, -1, {0, 0, -1, 0, false}},
                           Row{0, 0.14f, {}}, Row{0, 0.575f, {0, 0, 0.5f, 0, false}}}) {
        Driven t;
        t.input().setGamepadAxis(row.axis, row.value);
        t.w.runFrames(1);
        Values v = read(t.vc->input());
        EXPECT_NEAR(v.throttle, row.expected.throttle, 1e-5f) << row.axis << " " << row.value;
        EXPECT_NEAR(v.brake, row.expected.brake, 1e-5f) << row.axis << " " << row.value;
        EXPECT_NEAR(v.steering, row.expected.steering, 1e-5f) << row.axis << " " << row.value;
    }
}

TEST(VehicleDevices, PressesRaiseRequestsAndToggleTheLamps) {
    Driven t;
    VehicleInput& in = t.vc->input();
    // Presses for one frame and releases without running another. In the two taps of L the key is
    // therefore up only between frames, and the second must still count as a new press.
    auto tap = [&](Key k) {
        t.input().setKey(k, true);
        t.w.runFrames(1);
        t.input().setKey(k, false);
    };
    tap(Key::LeftShift);
    EXPECT_TRUE(in.shiftUp);
    tap(Key::I);
    EXPECT_TRUE(in.startStop);
    tap(Key::L);
    EXPECT_TRUE(in.lowBeam);
    tap(Key::L);
    EXPECT_FALSE(in.lowBeam);
    tap(Key::Q);
    EXPECT_TRUE(in.leftBlinker);
    tap(Key::R);
    EXPECT_TRUE(in.rightBlinker);
    EXPECT_FALSE(in.leftBlinker) << "one blinker at a time";
    tap(Key::X);
    EXPECT_TRUE(in.hazardLights);
    // The two taps above left the low beam off, so a single toggle by the held key leaves it on.
    t.input().setKey(Key::L, true);
    t.w.runFrames(5);
    EXPECT_TRUE(in.lowBeam) << "holding a switch toggles it once";
}

TEST(VehicleDevices, AttachDetachOnlyWhereTheSceneMapsIt) {
    Driven t;
    EXPECT_EQ(t.devices->map.find(VehicleAction::AttachDetach), nullptr);
    bool raised = false;
    // Presses T twice, in the first and third pass, and ends with the key up. The press after the
    // binding is added is therefore a new one.
    for (int i = 0; i < 4 && !raised; ++i) {
        t.input().setKey(Key::T, i % 2 == 0);
        t.w.runFrames(1);
        raised = t.vc->input().trailerAttachDetach;
    }
    EXPECT_FALSE(raised);
    // The map is changed while the game runs and must be followed from the next frame on.
    t.devices->map.bindings.push_back({VehicleAction::AttachDetach, {Key::T}, {}});
    t.input().setKey(Key::T, true);
    t.w.runFrames(1);
    EXPECT_TRUE(t.vc->input().trailerAttachDetach);
}

TEST(VehicleDevices, TheGamesKeysAreLeftAloneAndATextFieldInFocusQuietsEverything) {
    for (const VehicleBinding& b : VehicleDeviceMap::defaults().bindings)
        for (Key k : b.keys) EXPECT_TRUE(k != Key::E && k != Key::O && k != Key::P && k != Key::Y) << int(k);
    Driven t;
    // The loop above looked at the default table; this holds the same keys for real, to show that
    // they change neither a value nor a request.
    for (Key k : {Key::E, Key::O, Key::P, Key::Y}) t.input().setKey(k, true);
    t.w.runFrames(2);
    VehicleInput& in = t.vc->input();
    EXPECT_EQ(read(in), Values{});
    EXPECT_FALSE(in.shiftUp || in.shiftDown || in.startStop || in.lowBeam || in.leftBlinker || in.rightBlinker ||
                 in.hazardLights || in.trailerAttachDetach);

    t.input().setKey(Key::W, true);
    t.input().setGamepadAxis(0, 1);
    t.w.runFrames(1);
    // The truck must be reacting before the text field gets the focus, or the zeros below would
    // show nothing.
    ASSERT_EQ(in.throttle(), 1.0f);
    t.input().setTextFieldFocused(true);
    t.input().setKey(Key::L, true);
    t.input().setKey(Key::Space, true);
    t.w.runFrames(1);
    // W and the stick are still held, yet their values drop to 0, and the new press of L does not
    // switch the lamp.
    EXPECT_EQ(read(in), Values{});
    EXPECT_FALSE(in.lowBeam);
    t.input().setTextFieldFocused(false);
    t.w.runFrames(1);
    // Held keys count again without a new press, including Space, which went down while the field
    // had the focus.
    EXPECT_EQ(in.throttle(), 1.0f);
    EXPECT_EQ(in.handbrake(), 1.0f);
}

TEST(VehicleDevices, TheNewestVehicleWithAnEngineAndTheSwitchOnTakesThem) {
    Driven t;
    EXPECT_EQ(t.devices->driven(), t.vc);
    VehicleController* second = t.truck({10, 0.3f, 0});
    t.w.runFrames(1);
    EXPECT_EQ(t.devices->driven(), second) << "the newest";
    GameObject* trailerObject = trailerModel(t.w.scene(), {20, 0.3f, 0});
    VehicleController* trailer = setUp(*trailerObject, trailerPreset(), trailerWheels());
    // Both the trailer and this truck are newer than the one being driven, so being the newest is
    // not enough: it also takes an engine and the switch.
    VehicleController* remote = t.truck({30, 0.3f, 0}, false);
    t.w.runFrames(1);
    EXPECT_EQ(t.devices->driven(), second) << "never a trailer or a vehicle with the switch off";
    EXPECT_FALSE(VehicleDevices::claim(*trailer));
    t.input().setKey(Key::W, true);
    t.w.runFrames(1);
    EXPECT_EQ(second->input().throttle(), 1.0f);
    EXPECT_EQ(t.vc->input().throttle(), 0.0f) << "the older truck stays put";
    EXPECT_EQ(remote->input().throttle(), 0.0f);

    remote->input().setAutoSetup(true);
    // No frame has run since the switch was set, so claiming takes effect at once. The truck that
    // loses the devices also drops its throttle and sets its handbrake right away, though W is
    // still held.
    EXPECT_EQ(t.devices->driven(), remote) << "switching it on claims them";
    EXPECT_EQ(second->input().throttle(), 0.0f) << "the truck that lost them does not drive on";
    EXPECT_EQ(second->input().handbrake(), 1.0f);
    t.w.runFrames(1);
    EXPECT_EQ(remote->input().throttle(), 1.0f);
    // Switching off leaves the devices with nobody: they do not fall back to the truck that had
    // them before, and W, still held, moves neither of the two.
    remote->input().setAutoSetup(false);
    EXPECT_EQ(t.devices->driven(), nullptr);
    t.w.runFrames(2);
    EXPECT_EQ(remote->input().throttle(), 0.0f);
    EXPECT_EQ(remote->input().handbrake(), 1.0f);
    EXPECT_EQ(second->input().throttle(), 0.0f);
}

TEST(VehicleDevices, AnUnpluggedPadLetsGoOfTheTruck) {
    Driven t;
    t.input().setGamepadAxis(5, 1);
    t.input().setGamepadAxis(0, 1);
    t.input().setGamepadButton(0, true);
    t.w.runFrames(2);
    // Trigger, stick and button must all be acting before the pad goes, so that the check below
    // sees each of them let go.
    ASSERT_EQ(read(t.vc->input()), (Values{1, 0, 1, 1, false}));
    t.input().releaseGamepad();
    t.w.runFrames(1);
    // Here the handbrake is released as well, unlike for a vehicle that loses the devices: the
    // truck is still the driven one, and just the pad's share is gone.
    EXPECT_EQ(read(t.vc->input()), Values{});
}
