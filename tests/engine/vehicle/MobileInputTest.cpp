/*
 * Checks that on-screen controls reach the right truck and act as steering, pedals and buttons.
 * The OnScreen rig makes a truck first and then a canvas with the MobileInput and its widgets; a
 * test presses these through the EventSystem, runs a frame and reads the truck's VehicleInput.
 * Presses are only seen when a frame runs while they are held. The later tests cover hiding the
 * controls, which must also quiet keyboard and gamepad, and choosing between several vehicles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/vehicle/MobileInput.h"
#include "engine/vehicle/VehicleDevices.h"
#include "tests/engine/vehicle/VehicleFixture.h"

using namespace engine;
using namespace vehicle_test;
using testing_support::TestWorld;

namespace {

// A truck and the scene's on-screen controls, laid out in a row at 1280 x 720; no VehicleDevices of its own.
struct OnScreen {
    TestWorld w{kStep};
    MobileInput* mobile = nullptr;
    VehicleController* vc = nullptr;
    // The left edge of the next widget. From -560, the wheel (200) and eleven buttons (80), each
    // with a gap of 10, end at 630, inside the half width of 640, so none overlap or leave the
    // screen.
    float nextX = -560;

    OnScreen() {
        Scene& s = w.scene();
        ground(s, 0, 400);
        vc = truck({0, 0.3f, 0});
        GameObject* canvas = s.createObject("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {1280, 720};
        GameObject* root = s.createObject("Controls", canvas);
        root->addComponent<RectTransform>()->stretch();
        mobile = root->addComponent<MobileInput>();
        mobile->steeringWheel = widget(root, {200, 200})->addComponent<SteeringWheel>();
        // Goes through pointers to the MobileInput's own fields, so that each one is assigned a
        // button of its own.
        for (Ref<EventTrigger>* button :
             {&mobile->leftArrow, &mobile->rightArrow, &mobile->throttlePedal, &mobile->brakePedal,
              &mobile->handbrakeButton, &mobile->hornButton, &mobile->gearUpButton, &mobile->gearDownButton,
              &mobile->startStopButton, &mobile->lightsButton, &mobile->hazardsButton})
            *button = widget(root, {80, 80})->addComponent<EventTrigger>();
        w.runFrames(1);
    }
    GameObject* widget(GameObject* parent, Vec2 size) {
        GameObject* g = w.scene().createObject("Widget", parent);
        // The position is the widget's centre, so half the width is added: the wheel's is at -460.
        g->addComponent<RectTransform>()->place({nextX + size.x / 2, 0}, size);
        g->addComponent<Image>();
        nextX += size.x + 10;
        return g;
    }
    VehicleController* truck(Vec3 at, bool autoSetup = true) {
        GameObject* g = model(w.scene(), "Caminhao", fourWheels(), at);
        VehicleController* c = setUp(*g, truckPreset(8000, 140000), fourWheels());
        c->input().setAutoSetup(autoSetup);
        return c;
    }
    EventSystem& events() { return w.scene().system<EventSystem>(); }
    VehicleInput& in() { return vc->input(); }
    // Holds the button for a frame and lets go.
    void tap(EventTrigger& button) {
        // The frame must run between press and release or the press would not be seen. None runs
        // after the release, so a test can still read one-shot flags such as shiftUp.
        events().press(button);
        w.runFrames(1);
        events().release();
    }
};

}  // namespace

TEST(MobileInput, ControlsMadeAfterTheTruckGoToItAndNeedNoDevicesOfTheirOwn) {
    OnScreen t;
    auto* devices = t.w.scene().findObjectOfType<VehicleDevices>();
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->mobileInput(), t.mobile);
    EXPECT_EQ(devices->driven(), t.vc);
}

TEST(MobileInput, EachSteeringTypeReadsItsOwnWidgets) {
    struct Row {
        SteeringType type;
        float wheel, arrows, tilt;  // the steering when only that source is moved
    };
    // The wheel a quarter turn right (of 180 degrees), the left arrow held, the device tipped 20 degrees right
    // (of the 40 to full lock).
    for (const Row& row : {Row{SteeringType::SteeringWheel, 0.5f, 0, 0}, Row{SteeringType::Arrows, 0, -1, 0},
                           Row{SteeringType::Tilt, 0, 0, 0.5f}}) {
        SCOPED_TRACE(int(row.type));
        OnScreen t;
        t.mobile->tiltRange = 40;
        t.mobile->setSteeringType(row.type);
        Input& input = t.w.engine().input();
        t.w.runFrames(1);
        EXPECT_EQ(t.in().steering(), 0) << "centred: a level device, arrows and wheel let go";

        Vec2 c = EventSystem::centerOf(*t.mobile->steeringWheel);
        // The finger goes down 60 units above the centre and circles clockwise in steps of 10
        // degrees. With sine for x and cosine for y, 0 degrees is the top and 90 is (60, 0), a
        // quarter turn, or 0.5 of the 180-degree lock.
        t.events().pointerDown(0, c + Vec2{0, 60});
        for (float d = 10; d <= 90; d += 10)
            t.events().pointerMove(0, c + Vec2{std::sin(d * kDeg2Rad), std::cos(d * kDeg2Rad)} * 60.0f);
        t.w.runFrames(1);
        EXPECT_NEAR(t.in().steering(), row.wheel, 1e-3f) << "the wheel";
        t.events().release();
        // Gives the released wheel time to return to the centre; otherwise its steering would
        // still show in the arrow check.
        t.w.runFor(1.0);

        t.events().press(*t.mobile->leftArrow, 1);
        t.w.runFrames(1);
        EXPECT_EQ(t.in().steering(), row.arrows) << "the left arrow";
        t.events().release(1);
        t.w.runFrames(1);

        // Gravity as a device tipped 20 degrees to the right feels it; 20 of the 40-degree range
        // is 0.5.
        input.setGravity({std::sin(20 * kDeg2Rad), 0, -std::cos(20 * kDeg2Rad)});
        t.w.runFrames(1);
        EXPECT_NEAR(t.in().steering(), row.tilt, 1e-4f) << "the tilt";
        input.setGravity({0, 0, -1});
        t.w.runFrames(1);
        EXPECT_EQ(t.in().steering(), 0);
    }
    OnScreen t;
    t.mobile->setSteeringType(SteeringType::Arrows);
    t.events().press(*t.mobile->rightArrow);
    t.w.runFrames(1);
    EXPECT_EQ(t.in().steering(), 1);
    // The right arrow is still held, so the steering of -1 below also shows that the tilt type
    // ignores it.
    t.mobile->setSteeringType(SteeringType::Tilt);
    t.w.engine().input().setGravity({-1, 0, -0.2f});
    t.w.runFrames(1);
    EXPECT_EQ(t.in().steering(), -1) << "tipped past the range: full lock";
}

TEST(MobileInput, PedalsActWhileHeldAndButtonsOncePerPress) {
    OnScreen t;
    MobileInput& m = *t.mobile;
    VehicleInput& in = t.in();
    struct Row {
        EventTrigger* button;
        std::function<float()> read;
    };
    for (const Row& row : {Row{m.throttlePedal.get(), [&] { return in.throttle(); }},
                           Row{m.brakePedal.get(), [&] { return in.playerBrake(); }},
                           Row{m.handbrakeButton.get(), [&] { return in.handbrake(); }},
                           Row{m.hornButton.get(), [&] { return in.horn ? 1.0f : 0.0f; }}}) {
        t.events().press(*row.button);
        // Several frames show that the pedal lasts as long as it is held and is not a one-frame
        // pulse.
        t.w.runFrames(3);
        EXPECT_EQ(row.read(), 1.0f) << row.button->gameObject().name();
        t.events().release();
        t.w.runFrames(1);
        EXPECT_EQ(row.read(), 0.0f);
    }
    t.tap(*m.gearUpButton);
    EXPECT_TRUE(in.shiftUp);
    t.tap(*m.gearDownButton);
    EXPECT_TRUE(in.shiftDown);
    t.tap(*m.startStopButton);
    EXPECT_TRUE(in.startStop);
    t.events().press(*m.lightsButton);
    // The number of frames is even, so a switch that toggled on every held frame would end up off.
    t.w.runFrames(4);
    EXPECT_TRUE(in.lowBeam) << "held, the switch toggles once";
    t.events().release();
    t.tap(*m.lightsButton);
    EXPECT_FALSE(in.lowBeam);
    t.tap(*m.hazardsButton);
    EXPECT_TRUE(in.hazardLights);
}

TEST(MobileInput, HiddenItReadsReleasedOnTheHandbrakeAndQuietsTheKeyboardAndPad) {
    OnScreen t;
    Input& keys = t.w.engine().input();
    t.vc->combustionEngine().start();
    t.w.runFor(1.0);
    t.in().shiftUp = true;  // N to first, so a throttle that got through would drive
    t.events().press(*t.mobile->throttlePedal);
    t.w.runFrames(1);
    ASSERT_EQ(t.in().throttle(), 1.0f);
    // Left, forward and a gamepad axis are held, and the on-screen pedal is still pressed, when
    // the controls are hidden; none of them may reach the truck.
    keys.setKey(Key::A, true);
    keys.setKey(Key::W, true);
    keys.setGamepadAxis(5, 1);
    t.mobile->gameObject().setActive(false);
    t.w.runFrames(2);
    EXPECT_EQ(t.in().throttle(), 0.0f);
    EXPECT_EQ(t.in().steering(), 0.0f);
    EXPECT_EQ(t.in().handbrake(), 1.0f);
    keys.setKey(Key::L, true);
    t.w.runFrames(1);
    EXPECT_FALSE(t.in().lowBeam) << "no switch either";
    t.w.runFor(1.5);  // settled from its drop onto the ground
    Vec3 parked = t.vc->transform().position();
    t.w.runFor(2.0);
    // The engine runs and a forward gear is in, so standing still here means that no throttle came
    // through and the handbrake holds.
    EXPECT_LT(distance(t.vc->transform().position(), parked), 0.05f);
    EXPECT_TRUE(t.vc->engineRunning());
    EXPECT_GT(t.vc->gearIndex(), t.vc->transmission().neutralIndex());

    keys.setKey(Key::L, false);
    t.mobile->gameObject().setActive(true);
    t.w.runFrames(1);
    EXPECT_EQ(t.in().throttle(), 1.0f) << "W";
    EXPECT_EQ(t.in().steering(), -1.0f) << "A";
    EXPECT_EQ(t.in().handbrake(), 0.0f);
    // The pointer was never released, so hiding the controls must itself have ended the press; the
    // full throttle above comes from the W key.
    EXPECT_EQ(t.mobile->throttle(), 0.0f) << "the pedal was let go when hidden";
}

TEST(MobileInput, TheNewestTruckWithAnEngineTakesItNeverATrailerOrOneWithTheSwitchOff) {
    OnScreen t;
    VehicleController* second = t.truck({10, 0.3f, 0});
    GameObject* trailerObject = trailerModel(t.w.scene(), {20, 0.3f, 0});
    setUp(*trailerObject, trailerPreset(), trailerWheels());
    // Made last but with auto setup off, so it is passed over, as is the trailer before it; that
    // leaves the second truck as the newest that can take the controls.
    VehicleController* remote = t.truck({30, 0.3f, 0}, false);
    t.w.runFrames(1);
    t.events().press(*t.mobile->throttlePedal);
    t.w.runFrames(1);
    EXPECT_EQ(second->input().throttle(), 1.0f);
    EXPECT_EQ(t.vc->input().throttle(), 0.0f);
    EXPECT_EQ(t.vc->input().handbrake(), 1.0f) << "the older truck is left on its handbrake";
    EXPECT_EQ(remote->input().throttle(), 0.0f);
}
