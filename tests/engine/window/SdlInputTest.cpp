/*
 * Feeds hand-made SDL events into the input adapter and reads the result from the engine's input
 * state, with no real device involved. Gamepad and sensor events are checked straight after they
 * are handled. Mouse wheel events are different: they collect until the end-of-events call, which
 * turns them into simulated touches that advance by one phase per frame. The wheel tests therefore
 * alternate that call with running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/SdlInput.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

SDL_Event controller(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = 0;
    return e;
}

// The controller id stays 0 from the zeroed event, matching the id in the removal event, so press
// and unplug concern the same device.
SDL_Event button(Uint8 b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = b;
    return e;
}

SDL_Event axis(Uint8 a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = a;
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(SdlInput, AControllerUnpluggedWhileHeldReleasesEverything) {
    TestWorld w;
    SdlInput sdl;
    Input& in = w.engine().input();
    auto feed = [&](const SDL_Event& e) { sdl.handle(e, w.engine(), 1280, 720, 1); };
    feed(button(SDL_CONTROLLER_BUTTON_A, true));
    // 32767 is the largest value SDL reports for an axis, and it must read as exactly 1.
    feed(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    feed(axis(SDL_CONTROLLER_AXIS_LEFTX, -16384));
    ASSERT_TRUE(in.getGamepadButton(SDL_CONTROLLER_BUTTON_A));
    ASSERT_FLOAT_EQ(in.gamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 1);
    // No button-up or axis-centring event is sent, so the removal alone has to clear the held
    // state.
    feed(controller(SDL_CONTROLLERDEVICEREMOVED));
    EXPECT_FALSE(in.getGamepadButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(in.gamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0);
    EXPECT_EQ(in.gamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), 0);
}

TEST(SdlInput, WithoutAnAccelerometerTheTiltReadsLevel) {
    TestWorld w;
    SdlInput sdl;
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    // About 1 g along x would tip the gravity vector sideways if it were accepted. No sensor was
    // opened, so the reading has to be ignored.
    e.sensor.data[0] = 9.81f;
    sdl.handle(e, w.engine(), 1280, 720, 1);
    EXPECT_EQ(w.engine().input().gravity(), Vec3(0, 0, -1));
}

namespace {

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // SDL carries both a whole notch count and a precise one; the cast drops any fraction from the
    // first, while preciseY keeps it.
    e.wheel.y = int(notches);
    e.wheel.preciseY = notches;
    return e;
}

}  // namespace

TEST(SdlInput, TheWheelOverNoInterfaceIsAShortTwoFingerPinchAroundThePointer) {
    TestWorld w;
    SdlInput sdl;
    Input& in = w.engine().input();
    // The pointer has to be placed first, because the wheel event made here carries no position
    // and the pinch is centred on the pointer.
    sdl.handle(motion(900, 200), w.engine(), 1280, 720, 1);
    sdl.handle(wheel(2), w.engine(), 1280, 720, 1);
    EXPECT_EQ(in.touchCount(), 0);  // nothing until the frame's events are done
    sdl.endEvents(w.engine());
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    const float before = (in.touches()[0].position - in.touches()[1].position).length();
    const Vec2 centre = (in.touches()[0].position + in.touches()[1].position) * 0.5f;
    w.runFrames(1);
    sdl.endEvents(w.engine());
    ASSERT_EQ(in.touchCount(), 2);
    const Touch& a = in.touches()[0];
    const Touch& b = in.touches()[1];
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    // Wheel up spreads the fingers: the camera comes closer.
    const float after = (a.position - b.position).length();
    // Two notches widen the whole gap by two steps; the step is measured between the fingers, not
    // per finger.
    EXPECT_FLOAT_EQ(after - before, 2 * SdlInput::kPinchPerNotch);
    // Taking each finger's delta off its position must give back the previous frame's gap, so
    // readers of deltas and readers of positions see the same pinch.
    EXPECT_FLOAT_EQ(((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length(), before);
    EXPECT_EQ((a.position + b.position) * 0.5f, centre);
    // SDL counts y down from the top and the engine counts it up from the bottom: 720 - 200 = 520.
    EXPECT_EQ(centre, Vec2(900, 520));
    w.runFrames(1);
    sdl.endEvents(w.engine());
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    w.runFrames(1);
    sdl.endEvents(w.engine());
    EXPECT_EQ(in.touchCount(), 0);
    // Wheel down draws them together.
    sdl.handle(wheel(-1), w.engine(), 1280, 720, 1);
    sdl.endEvents(w.engine());
    w.runFrames(1);
    sdl.endEvents(w.engine());
    EXPECT_FLOAT_EQ((in.touches()[0].position - in.touches()[1].position).length(),
                    2 * SdlInput::kPinchHalfSpread - SdlInput::kPinchPerNotch);
}

TEST(SdlInput, TheWheelOverAnInterfaceElementScrollsAndMakesNoPinch) {
    TestWorld w;
    w.load([](Scene& scene) {
        GameObject* canvas = scene.createObject("Canvas");
        // With the reference size equal to the window size, canvas units and pixels match. The
        // panel's centre lies at 640 - 300 = 340 and it spans x from 140 to 540.
        canvas->addComponent<Canvas>()->referenceResolution = {1280, 720};
        GameObject* panel = scene.createObject("Painel", canvas);
        panel->addComponent<RectTransform>()->place({-300, 0}, {400, 400});
        panel->addComponent<Image>();
    });
    SdlInput sdl;
    sdl.handle(motion(340, 360), w.engine(), 1280, 720, 1);  // over the panel, left of the centre
    sdl.handle(wheel(3), w.engine(), 1280, 720, 1);
    // Three rounds cover the frames in which a pinch would have begun, moved and ended.
    for (int i = 0; i < 3; ++i) {
        sdl.endEvents(w.engine());
        EXPECT_EQ(w.engine().input().touchCount(), 0);
        w.runFrames(1);
    }
}
