/*
 * Simulates keys, mouse, gamepad axes and on-screen joysticks, then checks either the
 * CharacterCommand that CharacterInput::read returns or the distance the character covers. The
 * tests that check commands alone switch the controller off and call read themselves after setting
 * input state. The movement tests build the level, leave the controller running and compare
 * positions before and after a timed run. Input state persists between frames, so a key, button or
 * axis stays as it was set until the test changes it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/TestWorld.h"
#include "tests/common/CharacterFixture.h"

using namespace engine;
using namespace character_test;
using testing_support::TestWorld;

namespace {

// Borrowed pointers to components that belong to the scene; they must not be used after the
// TestWorld is gone.
struct Controls {
    Canvas* canvas;
    Joystick* move;
    Joystick* look;
};

// The square is 200 wide, so its edge lies 100 from the centre. That is why the two-finger test
// expects a push of 50 to read 0.5 and uses 100 for full deflection.
Joystick* stick(Scene& s, GameObject* canvas, const char* name, Vec2 at) {
    GameObject* g = s.createObject(name, canvas);
    g->addComponent<RectTransform>()->place(at, {200, 200});
    g->addComponent<Image>();  // what the finger lands on
    return g->addComponent<Joystick>();
}

Controls controlsFor(Scene& s, CharacterInput& input) {
    GameObject* canvasObject = s.createObject("UI_Canvas_AmbuloInputs_Joysticks");
    Controls c{canvasObject->addComponent<Canvas>(), nullptr, nullptr};
    c.canvas->referenceResolution = {1280, 720};
    // Centres at x -400 and 400 keep the two 200-wide sticks well apart, so a finger on one can't
    // land on the other.
    c.move = stick(s, canvasObject, "Move", {-400, -200});
    c.look = stick(s, canvasObject, "Look", {400, -200});
    input.moveJoystick = c.move;
    input.lookJoystick = c.look;
    return c;
}

// Steps first and reads afterwards, so state set by the caller has been through a frame boundary.
// Mouse movement needs that step, but a key press is no longer new after it, which is why the jump
// check calls read directly.
CharacterCommand readNextFrame(TestWorld& w, CharacterInput& input) {
    w.runFrames(1);
    return input.read();
}

}  // namespace

TEST(CharacterInput, KeysMoveRunAndJumpAndTheGamesOwnKeysDoNothing) {
    TestWorld w;
    Character c = spawnCharacter(w.scene(), {});
    // With the controller off, the test looks at the command alone and the character's motion
    // plays no part.
    c.controller->setEnabled(false);
    Input& in = w.engine().input();
    struct Row {
        std::initializer_list<Key> keys;
        Vec2 move;
        bool run;
    };
    // Each row lists the keys held and the command expected, with y as forward. Shift with D gives
    // {1, 0} and run true: running is a separate flag and doesn't lengthen the move vector.
    for (const Row& row : {Row{{Key::W}, {0, 1}, false}, Row{{Key::Up}, {0, 1}, false}, Row{{Key::S}, {0, -1}, false},
                           Row{{Key::Left}, {-1, 0}, false}, Row{{Key::D, Key::LeftShift}, {1, 0}, true},
                           Row{{Key::E, Key::O, Key::P, Key::Y}, {0, 0}, false}}) {
        hold(w.engine(), row.keys);
        CharacterCommand cmd = readNextFrame(w, *c.input);
        EXPECT_EQ(cmd.move, row.move);
        EXPECT_EQ(cmd.run, row.run);
        EXPECT_FALSE(cmd.jump);
        // Keys stay down until released. Without this, W from the first row would still be held in
        // the S row and work against its {0, -1}.
        hold(w.engine(), row.keys, false);
    }
    w.runFrames(1);
    // Set and read within one frame, with no step between, because the press counts as new only
    // until the next frame.
    in.setKey(Key::Space, true);
    EXPECT_TRUE(c.input->read().jump);
    EXPECT_TRUE(c.input->read().jump);  // the same command all frame
    EXPECT_FALSE(readNextFrame(w, *c.input).jump);  // held: the press counts once
}

// Each row silences the input in one way, holds every kind of control, and expects no movement.
// Then the silencing is undone and the same held controls must move the character, which shows
// that they were live all along.
TEST(CharacterInput, QuietWhileATextFieldHasFocusOrTheJoystickCanvasIsOff) {
    struct Row {
        const char* name;
        bool focus, canvasOff, objectHidden;
    };
    for (const Row& row : {Row{"text focus", true, false, false}, Row{"canvas switched off", false, true, false},
                           Row{"canvas object hidden", false, false, true}}) {
        SCOPED_TRACE(row.name);
        TestWorld w;
        buildLevel(w.scene());
        Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
        Controls controls = controlsFor(w.scene(), *c.input);
        // The start position is taken after this short run, so settling on the ground isn't
        // counted as movement.
        w.runFor(0.2);
        Input& in = w.engine().input();
        in.setTextFieldFocused(row.focus);
        controls.canvas->setEnabled(!row.canvasOff);
        controls.canvas->gameObject().setActive(!row.objectHidden);
        const Vec3 at = c.object->transform().position();
        // Keys, a mouse drag and gamepad axes are all used together, so one source getting past
        // the block is enough to fail the row.
        hold(w.engine(), {Key::W, Key::Space, Key::LeftShift});
        // The button goes down and two frames pass before the pointer moves, so the later jump to
        // {300, 150} is a drag with the button already held.
        in.setMouse({100, 100}, 1, true);
        w.runFrames(2);
        in.setMousePosition({300, 150});
        in.setGamepadAxis(0, 1);
        in.setGamepadAxis(2, 1);
        w.runFor(1);
        EXPECT_LT((c.object->transform().position() - at).length(), 1e-4f);
        // Axes 0 and 2 are still at full here, so an unblocked pad would give a non-zero move and
        // look.
        const CharacterCommand cmd = c.input->read();
        EXPECT_EQ(cmd.move, Vec2{});
        EXPECT_EQ(cmd.look, Vec2{});
        // Back on, the same keys move it.
        in.setTextFieldFocused(false);
        // All three switches are restored whichever one the row used; for the other two this
        // changes nothing.
        controls.canvas->setEnabled(true);
        controls.canvas->gameObject().setActive(true);
        w.runFor(0.5);
        EXPECT_GT((c.object->transform().position() - at).length(), 0.5f);
    }
}

// One world goes through the mouse and then the pad. The mouse button is released before the axes
// are set, so the look read at the end comes from the stick alone.
TEST(CharacterInput, JoysticksMouseAndGamepadSticks) {
    TestWorld w;
    Character c = spawnCharacter(w.scene(), {});
    c.controller->setEnabled(false);
    Controls controls = controlsFor(w.scene(), *c.input);
    (void)controls;
    Input& in = w.engine().input();
    // Frame length used for the stick expectation: a stick turns at a rate per second, so one
    // frame gives speed times dt, while mouse look depends only on the pixels moved.
    const float dt = 1.0f / 64;

    // The right mouse button held: pixels moved since the last frame, right turns right, up looks up.
    in.setMouse({100, 100}, 1, true);
    EXPECT_EQ(readNextFrame(w, *c.input).look, Vec2{});
    // From {100, 100} to {110, 96} is 10 right and 4 down, hence the factors 10 and -4 below.
    in.setMousePosition({110, 96});
    CharacterCommand cmd = readNextFrame(w, *c.input);
    EXPECT_NEAR(cmd.look.x, 10 * c.input->mouseLookPerPixel, 1e-4f);
    EXPECT_NEAR(cmd.look.y, -4 * c.input->mouseLookPerPixel, 1e-4f);
    // Released, moving the mouse looks nowhere.
    in.setMouse({110, 96}, 1, false);
    in.setMousePosition({200, 200});
    EXPECT_EQ(readNextFrame(w, *c.input).look, Vec2{});

    // Sticks: the left one moves (down is positive on the pad), the right one looks; inside the dead zone nothing.
    in.setGamepadAxis(0, 0.5f);
    in.setGamepadAxis(1, -1);
    in.setGamepadAxis(2, 1);
    // 0.1 lies inside the dead zone, so the look's y is compared with exactly 0 and no tolerance.
    in.setGamepadAxis(3, 0.1f);
    cmd = readNextFrame(w, *c.input);
    // The stick stands at (0.5, 1), whose length is sqrt(1.25), about 1.118. That is over 1, so
    // the move is scaled back to unit length, about (0.447, 0.894), and a diagonal is no faster
    // than straight ahead.
    EXPECT_NEAR(cmd.move.x, 0.5f / std::sqrt(1.25f), 1e-4f);
    EXPECT_NEAR(cmd.move.y, 1 / std::sqrt(1.25f), 1e-4f);
    EXPECT_NEAR(cmd.look.x, c.input->gamepadLookSpeed * dt, 1e-3f);
    EXPECT_EQ(cmd.look.y, 0);
}

TEST(CharacterInput, TheMoveJoystickWalksAndTheLookJoystickTurnsTheCameraTarget) {
    TestWorld w;
    buildLevel(w.scene());
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 0, -20});
    GameObject* target = w.scene().createObject("CameraTarget", c.object);
    target->transform().setLocalPosition({0, 1.4f, 0});
    c.controller->cameraTarget = target;
    Controls controls = controlsFor(w.scene(), *c.input);
    w.runFor(0.2);
    EventSystem& events = w.scene().system<EventSystem>();
    // Two fingers: the move stick pushed half right, the look stick fully right.
    const Vec2 move = EventSystem::centerOf(*controls.move), look = EventSystem::centerOf(*controls.look);
    // Pointer ids 1 and 2 keep the fingers apart. Each one lands on its stick's centre first, so
    // the following move is the full offset from the centre.
    events.pointerDown(1, move);
    events.pointerMove(1, move + Vec2{50, 0});
    events.pointerDown(2, look);
    events.pointerMove(2, look + Vec2{100, 0});
    // An assertion that stops the test, since the walking checks mean nothing if the finger missed
    // the stick.
    ASSERT_NEAR(controls.move->horizontal(), 0.5f, 1e-3f);
    const float x0 = c.object->transform().position().x;
    w.runFor(1);
    EXPECT_GT(c.object->transform().position().x - x0, 0.5f);
    // z holds at -20 while the look stick is turning the camera target, so the target's yaw
    // doesn't bend the walking direction.
    EXPECT_NEAR(c.object->transform().position().z, -20, 0.01f);
    // Full deflection turns at the joystick's look speed; the pitch is left alone.
    const Vec3 e = target->transform().eulerAngles();
    // One second at full deflection should turn by the look speed itself. deltaAngle compares the
    // shortest way round, so an angle reported as 350 counts as -10.
    EXPECT_NEAR(math::deltaAngle(0, e.y), c.input->joystickLookSpeed * 1.0f, 3);
    EXPECT_NEAR(math::deltaAngle(0, e.x), 0, 1e-3f);
    // Let go: the character slows to a stop where it is.
    events.pointerUp(1, move);
    events.pointerUp(2, look);
    // The first half second is for slowing down; only drift during the second half counts against
    // the stop.
    w.runFor(0.5);
    const Vec3 stopped = c.object->transform().position();
    w.runFor(0.5);
    EXPECT_LT((c.object->transform().position() - stopped).length(), 1e-4f);
}

TEST(CharacterInput, ClearedInputReferenceMeansNoMovementButTheCharacterStillFalls) {
    TestWorld w;
    buildLevel(w.scene());
    // Starts 2 above the ground, so ending at y 0 proves that gravity still acts without an input.
    Character c = spawnCharacter(w.scene(), {Lanes::ledge + 20, 2, -20});
    c.controller->input = nullptr;
    // W would carry the character along z, so an unchanged -20 shows that the key never reached
    // the controller.
    hold(w.engine(), {Key::W});
    w.runFor(1.5);
    const Vec3 p = c.object->transform().position();
    EXPECT_NEAR(p.y, 0, 0.03f);
    EXPECT_NEAR(p.z, -20, 1e-4f);
}
