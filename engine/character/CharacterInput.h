#pragma once
// What the player asks of a character in one frame: the move and look joysticks of the on-screen controls (and
// jump and run buttons when the scene has them), and on the desktop W A S D or the arrows, Space to jump, Shift
// to run, the mouse while its right button is held, and the gamepad's two sticks. E, O, P and Y are left to
// the game. Everything reads as no input while a text field has the keyboard focus, and while the canvas of
// the joysticks is switched off (so leaving a vehicle switches the controls on and entering switches them off).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class Input;
class Joystick;

struct CharacterCommand {
    Vec2 move;   // x right, y forward, inside the unit circle
    Vec2 look;   // degrees this frame: x turns right, y looks up
    bool jump = false;  // went down this frame
    bool run = false;
};

class CharacterInput : public Component {
public:
    Ref<Joystick> moveJoystick;
    Ref<Joystick> lookJoystick;
    Ref<Button> jumpButton;
    Ref<Button> runButton;
    // The controls canvas; when not set, the canvas above the move joystick.
    Ref<Canvas> controlsCanvas;

    float joystickLookSpeed = 120;   // degrees per second at full deflection
    float mouseLookPerPixel = 0.15f;  // degrees
    float gamepadLookSpeed = 150;     // degrees per second at full deflection
    float gamepadDeadZone = 0.15f;    // of a stick's travel

    // This frame's command; reading it twice in one frame gives the same command.
    CharacterCommand read();
    // Whether the controls are live: no text focus, and the controls canvas (if any) shown.
    bool live() const;

private:
    CharacterCommand sample(const Input& in, float dt);
    Canvas* canvas() const;

    CharacterCommand last_;
    int64_t lastFrame_ = -1;
    Vec2 lastMouse_;
    bool mouseLooking_ = false;
    bool jumpWasPressed_ = false;
};

}  // namespace engine
