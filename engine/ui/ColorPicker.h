#pragma once
// A colour chosen with a finger: a saturation-value area (saturation across, value up) beside a hue bar (hue up),
// each with a marker at the current colour, and an optional hex field that takes "#RRGGBB". The colour state is
// built the first time the picker is shown, from `startingColor`; listeners hear of each change of colour.
// A subclass may keep the current colour elsewhere by overriding `currentColor` and `setCurrentColor`.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct Hsv {
    float h = 0, s = 0, v = 1;  // each 0..1
};

class ColorPicker : public Component, public PointerHandler {
public:
    UIEvent<Color> onColorChanged;
    // The colour the state starts from when the picker is first shown.
    Color startingColor = Color::white();
    // Shows the current colour as "#RRGGBB"; a typed colour sets it, other text goes back to the current value.
    Ref<InputField> hexField;

    virtual ~ColorPicker() = default;
    // The current colour: the state's, or the starting colour before the picker was first shown.
    virtual Color currentColor();
    // Before the first show this sets the starting colour; after it, the state and the display, and tells the
    // listeners (also of the colour it had).
    virtual void setCurrentColor(Color c);

    Color color() { return currentColor(); }
    void setColor(Color c) { setCurrentColor(c); }
    // Sets the state and display without telling the listeners.
    void setColorWithoutNotify(Color c);

    bool hasState() const { return hasState_; }
    const Hsv& hsv() const { return hsv_; }
    // Screen rectangles of the saturation-value area and of the hue bar inside the picker's rectangle.
    Rect areaRect() const;
    Rect hueBarRect() const;
    void submitHex(const std::string& text);

    static Color fromHsv(const Hsv& c);
    static Hsv toHsv(Color c);
    static std::string toHex(Color c);
    // "#RRGGBB" (the "#" may be left out, any case); nothing for other text.
    static std::optional<Color> parseHex(const std::string& text);

    void onEnable() override;
    void start() override;
    uint32_t pointerEvents() const override { return pointer::Down | pointer::Drag; }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override { pick(e.position); }

protected:
    // Builds the state from the starting colour (once), refreshes the display and tells the listeners.
    void show();
    // Stores `c` as the state and refreshes the markers and hex text; tells the listeners when asked.
    void applyState(Color c, bool notify);

private:
    enum class Region { None, Area, HueBar };
    void pick(Vec2 screen);
    void refreshHex();

    bool hasState_ = false;
    Color color_ = Color::white();
    Hsv hsv_;
    Region dragging_ = Region::None;
};

}  // namespace engine
