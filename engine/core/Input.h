#pragma once
// Input state of one frame: touches, keys, gamepad buttons and the mouse. The window fills it in from real
// devices; tests inject it. Keys that went down or up are seen for one frame.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Backspace, Tab, Delete, LeftShift, RightShift, LeftControl, RightControl,
    Left, Right, Up, Down, Home, End, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;        // screen pixels, origin bottom left
    Vec2 deltaPosition;   // movement since the last frame
};

class Input {
public:
    bool getKey(Key k) const { return held_.count(int(k)) > 0; }
    bool getKeyDown(Key k) const { return down_.count(int(k)) > 0; }
    bool getKeyUp(Key k) const { return up_.count(int(k)) > 0; }
    bool getGamepadButton(int b) const { return padHeld_.count(b) > 0; }
    bool getGamepadButtonDown(int b) const { return padDown_.count(b) > 0; }
    float gamepadAxis(int axis) const { return axis >= 0 && axis < 6 ? axes_[axis] : 0.0f; }
    // The controller went away: its buttons and axes read released from now on.
    void releaseGamepad();

    // The direction of gravity in the device's axes (x to the right of the screen, y up the screen, z out of
    // the screen), unit length: (0, 0, -1) lying level face up, which is also what a device without an
    // accelerometer reads.
    Vec3 gravity() const { return gravity_; }
    // Any length; a zero or non-finite direction is refused and the old one stays.
    void setGravity(Vec3 direction);

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    Vec2 mousePosition() const { return mouse_; }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }

    // True while an input field has the keyboard focus: game keys stay quiet then.
    bool textFieldFocused() const { return textFocus_; }
    void setTextFieldFocused(bool f) { textFocus_ = f; }
    // Text typed this frame (UTF-8).
    const std::string& typedText() const { return typed_; }

    // Injection, by the window or by tests.
    void setKey(Key k, bool pressed);
    void setGamepadButton(int b, bool pressed);
    void setGamepadAxis(int axis, float v) {
        if (axis >= 0 && axis < 6) axes_[axis] = v;
    }
    void setMouse(Vec2 position, int button, bool pressed);
    void setMousePosition(Vec2 position) { mouse_ = position; }
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position);
    void typeText(const std::string& utf8) { typed_ += utf8; }

    // Called by the engine after each frame: clears the one-frame states and ages the touches.
    void endFrame();

private:
    std::unordered_set<int> held_, down_, up_, padHeld_, padDown_;
    float axes_[6] = {};
    Vec3 gravity_{0, 0, -1};
    std::vector<Touch> touches_;
    Vec2 mouse_;
    bool mouseHeld_[3] = {};
    bool textFocus_ = false;
    std::string typed_;
};

}  // namespace engine
