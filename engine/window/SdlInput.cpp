#include "engine/window/SdlInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// The three ranges rely on Key listing its letters, digits 1 to 9 and function keys in SDL's
// order: C is two past A in both. SDL puts 0 after 9, so it has its own case. Scancodes name
// physical keys, whatever the keyboard layout.
Key keyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        default: return Key::Unknown;
    }
}

}  // namespace

void SdlInput::closeAccelerometer() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    // Cleared so that a second call does nothing and openAccelerometer() can look again.
    accelerometer_ = nullptr;
}

void SdlInput::openAccelerometer() {
    // Stops at the first accelerometer that opens; one that fails leaves the pointer null and the
    // search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}

// Fingers take the lowest free number; the mouse is finger 0 on the desktop, as a touch would be.
int SdlInput::fingerFor(SDL_FingerID id) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    // Number 0 is passed over while the mouse button holds it. With touches 0 and 1 down, lifting
    // 0 gives the next new touch 0 again, while the other keeps 1 until it lifts.
    for (int n = mouseDown_ ? 1 : 0;; ++n) {
        bool used = false;
        for (auto& [k, v] : fingers_) used = used || v == n;
        if (!used) return fingers_[id] = n;
    }
}

void SdlInput::queuePinch(Vec2 pointer, float notches) {
    if (notches == 0) return;
    // The centre is fixed by the first notches of an idle spell, since a running pinch still needs
    // it for its move and lift. Notches that arrive meanwhile add up for the next pinch, which
    // starts at the same centre.
    if (pinch_ == Pinch::Idle && pinchQueued_ == 0) pinchCentre_ = pointer;
    pinchQueued_ += notches;
}

void SdlInput::endEvents(Engine& engine) {
    Input& input = engine.input();
    if (pinch_ == Pinch::Idle) {
        if (pinchQueued_ == 0) return;
        pinchNotches_ = pinchQueued_;
        pinchQueued_ = 0;
        const Vec2 side{kPinchHalfSpread, 0};
        input.touchDown(kPinchFingerA, pinchCentre_ - side);
        input.touchDown(kPinchFingerB, pinchCentre_ + side);
        pinch_ = Pinch::Down;
        return;
    }
    // Spread (or drawn together) in the frame after the fingers went down, lifted where they are in the next.
    const Vec2 half{kPinchHalfSpread + pinchNotches_ * kPinchPerNotch * 0.5f, 0};
    // Half the spread goes to each finger, so the distance between them changes by kPinchPerNotch
    // a notch; negative notches draw them together. Down selects the move and Moved the lift, at
    // the same positions.
    auto step = pinch_ == Pinch::Down ? &Input::touchMove : &Input::touchUp;
    (input.*step)(kPinchFingerA, pinchCentre_ - half);
    (input.*step)(kPinchFingerB, pinchCentre_ + half);
    pinch_ = pinch_ == Pinch::Down ? Pinch::Moved : Pinch::Idle;
}

void SdlInput::handle(const SDL_Event& e, Engine& engine, float width, float height, float pixelsPerPoint) {
    Input& input = engine.input();
    EventSystem& ui = engine.scene().system<EventSystem>();
    // SDL counts mouse points from the top left. With a height of 1440 and a scale of 2, the point
    // (100, 50) becomes (200, 1340).
    auto mouseAt = [&](int x, int y) { return Vec2{float(x) * pixelsPerPoint, height - float(y) * pixelsPerPoint}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p = mouseAt(e.button.x, e.button.y);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            input.setMouse(p, button, down);
            // Other buttons end here as plain mouse state; only the left one also acts as finger
            // 0.
            if (button != 0) break;
            mouseDown_ = down;
            if (down) {
                input.touchDown(0, p);
                ui.pointerDown(0, p);
            } else {
                input.touchUp(0, p);
                ui.pointerUp(0, p);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p = mouseAt(e.motion.x, e.motion.y);
            input.setMousePosition(p);
            // The input sees a drag only while the button is held, whereas the event system also
            // gets the moves of a free pointer.
            if (mouseDown_) input.touchMove(0, p);
            ui.pointerMove(0, p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Where the last motion event put the pointer.
            const Vec2 p = input.mousePosition();
            // A wheel turn over the interface scrolls it, with the sign reversed: one notch up
            // passes -40. Elsewhere it feeds the pinch, where preciseY keeps fractions of a notch.
            if (ui.raycast(p))
                ui.scroll(p, -float(e.wheel.y) * 40.0f);
            else
                queuePinch(p, e.wheel.preciseY);
            break;
        }
        case SDL_MULTIGESTURE: {
            // A touch screen's own fingers already pinch; only an indirect device (a trackpad) needs the stand-in.
            if (SDL_GetTouchDeviceType(e.mgesture.touchId) == SDL_TOUCH_DEVICE_DIRECT) break;
            // The gesture's own centre is a place on the trackpad, so the mouse pointer says where
            // to pinch.
            const Vec2 p = input.mousePosition();
            if (!ui.raycast(p)) queuePinch(p, e.mgesture.dDist * kNotchesPerTrackpadPinch);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window from the top left: y 0.25 at a height of
            // 1440 becomes 1080.
            const Vec2 p{e.tfinger.x * width, height - e.tfinger.y * height};
            const int id = fingerFor(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                input.touchDown(id, p);
                ui.pointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.touchMove(id, p);
                ui.pointerMove(id, p);
            } else {
                input.touchUp(id, p);
                ui.pointerUp(id, p);
                // The number is freed only after both up calls have used it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            input.setKey(keyOf(e.key.keysym.scancode), down);
            // The key state is set either way; a focused field gets the editing keys as well. SDL
            // repeats the key-down event while a key is held, so holding backspace keeps deleting.
            if (down && ui.focused()) {
                if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui.backspace();
                if (e.key.keysym.scancode == SDL_SCANCODE_TAB) ui.focusNext((e.key.keysym.mod & KMOD_SHIFT) != 0);
                if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
                    ui.submit();
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.typeText(e.text.text);
            ui.type(e.text.text);
            break;
        // SDL sends button and axis events only for opened controllers. Here `which` is a device
        // index, but on removal it is an instance id, hence the lookup there.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            input.releaseGamepad();
            break;
        // Negating turns the push into the pull: a device lying flat reads about +9.8 on z and
        // sets gravity to -9.8 there.
        case SDL_SENSORUPDATE:
            // The accelerometer reads the push against gravity (up at rest), in m/s² on the device's axes.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
                input.setGravity({-e.sensor.data[0], -e.sensor.data[1], -e.sensor.data[2]});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.setGamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis values run from -32768 to 32767, so full positive travel gives exactly 1.
            input.setGamepadAxis(e.caxis.axis, float(e.caxis.value) / 32767.0f);
            break;
        default: break;
    }
}

}  // namespace engine
