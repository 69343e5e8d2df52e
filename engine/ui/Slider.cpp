/*
 * Turns a pointer position along the slider into a value, and the value into anchors for the fill
 * and handle. Pointer input becomes a fraction in setFromScreen(), then a value in
 * setNormalizedValue(). Every change of the value ends in set(), which clamps and stores it,
 * updates the visuals and then, if asked, tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

float Slider::clampValue(float v) const {
    // Sorted, so that a slider with minimum 10 and maximum 0 still clamps to 0..10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = math::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) return;
    // Stored before the listeners run, so one that sets the same value again returns above without
    // a second call.
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(v);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool w) {
    whole_ = w;
    set(value_, true);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : math::inverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float t) { setValue(math::lerp(min_, max_, t)); }

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    setFromScreen(e.position);
}

void Slider::onDrag(const PointerEventData& e) { setFromScreen(e.position); }

void Slider::setFromScreen(Vec2 screen) {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !usable()) return;
    Rect r = rt->screenRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float t = vertical ? (r.height > 0 ? (screen.y - r.y) / r.height : 0) : (r.width > 0 ? (screen.x - r.x) / r.width : 0);
    // On a RightToLeft slider, a touch a quarter of the way from the left gives 1 - 0.25 = 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(math::clamp01(t));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto axis = [&](Vec2& v, float f) { (vertical ? v.y : v.x) = f; };
    if (auto* fill = fillRect.get()) {
        // At t = 0.3 the fill's anchors run from 0 to 0.3, or from 0.7 to 1 when reversed.
        axis(fill->anchorMin, reversed ? 1 - t : 0);
        axis(fill->anchorMax, reversed ? 1 : t);
    }
    if (auto* handle = handleRect.get()) {
        axis(handle->anchorMin, reversed ? 1 - t : t);
        axis(handle->anchorMax, reversed ? 1 - t : t);
    }
}

}  // namespace engine
