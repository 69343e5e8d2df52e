/*
 * Merges keyboard, gamepad, on-screen controls and mouse into one command per frame. The first
 * read of a frame samples the devices and stores the result under the clock's frame count; later
 * reads in that frame return the stored copy. Sampling compares the mouse and the jump button with
 * the previous sample, so a second sample in the same frame would lose a press or a drag.
 */
#include "engine/character/CharacterInput.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"

namespace engine {

namespace {

// The game controller's stick axes (left across, left down, right across, right down), -1..1.
constexpr int kLeftX = 0, kLeftY = 1, kRightX = 2, kRightY = 3;

float axis(const Input& in, int a, float deadZone) {
    float v = in.gamepadAxis(a);
    return std::fabs(v) < deadZone ? 0.0f : v;
}

float keyAxis(const Input& in, Key minus1, Key minus2, Key plus1, Key plus2) {
    return (in.getKey(plus1) || in.getKey(plus2) ? 1.0f : 0.0f) - (in.getKey(minus1) || in.getKey(minus2) ? 1.0f : 0.0f);
}

// Sources are added, so W and D together give (1, 1), of length 1.41, which becomes about (0.71,
// 0.71). Shorter vectors pass unchanged, which keeps partial stick travel and avoids dividing by
// zero.
Vec2 clampToCircle(Vec2 v) {
    float l = v.length();
    return l > 1 ? v / l : v;
}

}  // namespace

Canvas* CharacterInput::canvas() const {
    if (Canvas* c = controlsCanvas.get()) return c;
    if (Joystick* j = moveJoystick.get()) return j->gameObject().getComponentInParent<Canvas>(true);
    return nullptr;
}

bool CharacterInput::live() const {
    if (engine().input().textFieldFocused()) return false;
    Canvas* c = canvas();
    return !c || c->visible();
}

CharacterCommand CharacterInput::read() {
    const Time& clock = engine().time();
    if (clock.frameCount == lastFrame_) return last_;
    lastFrame_ = clock.frameCount;
    const Input& in = engine().input();
    last_ = live() ? sample(in, clock.deltaTime) : CharacterCommand{};
    // A quiet frame starts a new mouse drag and a new button press afterwards.
    if (!live()) mouseLooking_ = jumpWasPressed_ = false;
    return last_;
}

CharacterCommand CharacterInput::sample(const Input& in, float dt) {
    CharacterCommand c;
    Vec2 move{keyAxis(in, Key::A, Key::Left, Key::D, Key::Right), keyAxis(in, Key::S, Key::Down, Key::W, Key::Up)};
    move += Vec2{axis(in, kLeftX, gamepadDeadZone), -axis(in, kLeftY, gamepadDeadZone)};
    if (Joystick* j = moveJoystick.get()) move += j->direction();
    c.move = clampToCircle(move);

    // Sticks give a rate and need dt: 120 degrees per second over 0.02 s turns 2.4 degrees. The
    // mouse below gives a distance already covered, so it takes no dt.
    if (Joystick* j = lookJoystick.get()) c.look += j->direction() * (joystickLookSpeed * dt);
    c.look += Vec2{axis(in, kRightX, gamepadDeadZone), -axis(in, kRightY, gamepadDeadZone)} * (gamepadLookSpeed * dt);
    const Vec2 mouse = in.mousePosition();
    if (in.mouseButton(1)) {
        // The frame the button goes down adds no look. This also keeps a position left over from
        // before a quiet frame out of the difference.
        if (mouseLooking_) c.look += (mouse - lastMouse_) * mouseLookPerPixel;
        mouseLooking_ = true;
    } else {
        mouseLooking_ = false;
    }
    lastMouse_ = mouse;

    const bool jumpHeld = jumpButton && jumpButton->pressed();
    c.jump = in.getKeyDown(Key::Space) || (jumpHeld && !jumpWasPressed_);
    jumpWasPressed_ = jumpHeld;
    c.run = in.getKey(Key::LeftShift) || in.getKey(Key::RightShift) || (runButton && runButton->pressed());
    return c;
}

}  // namespace engine
