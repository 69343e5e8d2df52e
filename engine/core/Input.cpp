/*
 * Turns device events into state that game code can poll for one frame. Held keys and buttons last
 * until their release, while down, up and typed text last until endFrame. Events therefore have to
 * arrive before the game reads them, and endFrame has to come after.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

void Input::setKey(Key k, bool pressed) {
    int key = int(k);
    // Only changes count, so a repeated press of a held key does not report down again. A press
    // and release within one frame show as both down and up.
    if (pressed && !held_.count(key)) {
        held_.insert(key);
        down_.insert(key);
    } else if (!pressed && held_.count(key)) {
        held_.erase(key);
        up_.insert(key);
    }
}

void Input::setGamepadButton(int b, bool pressed) {
    if (pressed && !padHeld_.count(b)) {
        padHeld_.insert(b);
        padDown_.insert(b);
    } else if (!pressed) {
        padHeld_.erase(b);
    }
}

void Input::releaseGamepad() {
    padHeld_.clear();
    padDown_.clear();
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
}

void Input::setGravity(Vec3 d) {
    float len = d.length();
    if (!std::isfinite(len) || len < 1e-6f) return;
    gravity_ = d / len;
}

void Input::setMouse(Vec2 position, int button, bool pressed) {
    mouse_ = position;
    if (button >= 0 && button < 3) mouseHeld_[button] = pressed;
}

void Input::touchDown(int fingerId, Vec2 position) {
    // A finger id that comes down again replaces its old touch, so an id is listed once.
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
    touches_.push_back({fingerId, TouchPhase::Began, position, {}});
}

void Input::touchMove(int fingerId, Vec2 position) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) {
            // Several moves in one frame add up: 3 and then 4 pixels read as 7.
            t.deltaPosition = t.deltaPosition + (position - t.position);
            t.position = position;
            // A new touch keeps Began for its whole first frame, even if it moves.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
}

void Input::touchUp(int fingerId, Vec2 position) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) {
            t.position = position;
            t.phase = TouchPhase::Ended;
        }
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
    padDown_.clear();
    typed_.clear();
    // Ended touches stay listed until here, so the game sees the end for one frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace engine
