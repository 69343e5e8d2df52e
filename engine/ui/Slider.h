#pragma once
// A value between a minimum and a maximum, dragged along the slider's rectangle. The fill rectangle (if set)
// grows with the value; the handle (if set) sits at the value.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or whole-number mode re-clamps the value, telling the listeners if it moves.
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool w);

    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); listeners hear only of a change.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // The fill and handle follow the value from the first frame, also for a value that was never changed.
    void start() override { updateVisuals(); }
    uint32_t pointerEvents() const override { return pointer::Down | pointer::Up | pointer::Drag; }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void setFromScreen(Vec2 screen);
    void updateVisuals();

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace engine
