/*
 * Turns a finger's screen position into a stick value and moves the handle to match; release()
 * zeroes both.
 */
#include "engine/ui/Joystick.h"

namespace engine {

void Joystick::follow(Vec2 screen) {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    Vec2 half{r.width * 0.5f * handleRange, r.height * 0.5f * handleRange};
    if (half.x <= 0 || half.y <= 0) return;
    Vec2 v{(screen.x - r.center().x) / half.x, (screen.y - r.center().y) / half.y};
    float len = v.length();
    // Only longer vectors shrink: a finger at (3, 4) half sizes gives (0.6, 0.8).
    if (len > 1) v = v / len;
    input_ = len < deadZone ? Vec2{} : v;
    if (auto* h = handle.get()) {
        // The handle is placed in canvas units, whereas the finger was measured in pixels.
        Rect own = rt->rect();
        h->anchoredPosition = {input_.x * own.width * 0.5f * handleRange, input_.y * own.height * 0.5f * handleRange};
    }
}

void Joystick::release() {
    input_ = {};
    if (auto* h = handle.get()) h->anchoredPosition = {};
}

}  // namespace engine
