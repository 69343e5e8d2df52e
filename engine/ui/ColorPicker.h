#pragma once
// A colour chosen with a finger: across the picker's rectangle runs the hue, from bottom to top the brightness
// (full saturation). Listeners hear of each change of colour.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ColorPicker : public Component, public PointerHandler {
public:
    UIEvent<Color> onColorChanged;

    Color color() const { return color_; }
    void setColor(Color c) { set(c, true); }
    void setColorWithoutNotify(Color c) { set(c, false); }
    // The colour at a point of the rectangle, in 0..1 from its bottom left.
    static Color colorAt(Vec2 normalized);

    uint32_t pointerEvents() const override { return pointer::Down | pointer::Drag; }
    void onPointerDown(const PointerEventData& e) override { pick(e.position); }
    void onDrag(const PointerEventData& e) override { pick(e.position); }

private:
    void set(Color c, bool notify);
    void pick(Vec2 screen);

    Color color_ = Color::white();
};

}  // namespace engine
