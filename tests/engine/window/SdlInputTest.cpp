#include <gtest/gtest.h>

#include "engine/core/Engine.h"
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
    feed(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    feed(axis(SDL_CONTROLLER_AXIS_LEFTX, -16384));
    ASSERT_TRUE(in.getGamepadButton(SDL_CONTROLLER_BUTTON_A));
    ASSERT_FLOAT_EQ(in.gamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 1);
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
    e.sensor.data[0] = 9.81f;
    sdl.handle(e, w.engine(), 1280, 720, 1);
    EXPECT_EQ(w.engine().input().gravity(), Vec3(0, 0, -1));
}
