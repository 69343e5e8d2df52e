#pragma once
// What the interface shows this frame, in drawing order, for the window to draw: pictures, labels and the few
// controls that draw something of their own. Rectangles in screen pixels, origin at the bottom left.
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Rect.h"

namespace engine {

class Scene;
class Graphic;
class Image;
class Text;
class ColorPicker;
class Dropdown;
class InputField;

struct UiDrawItem {
    enum class Kind { Image, Text, ColorPicker, DropdownList, Caret };
    Kind kind = Kind::Image;
    Rect rect;
    Rect clip;          // nothing outside this is drawn
    float rotation = 0;  // degrees, counter-clockwise, about the rectangle's pivot
    Vec2 pivot{0.5f, 0.5f};
    float scale = 1;     // pixels per canvas unit (font sizes are in canvas units)
    Color tint = Color::white();  // the state of the control the picture belongs to
    const Graphic* graphic = nullptr;  // the image or the label, for hit tests
    const Image* image = nullptr;
    const Text* text = nullptr;
    const ColorPicker* picker = nullptr;
    const Dropdown* dropdown = nullptr;
    const InputField* field = nullptr;
};

// Only valid until the scene changes. The event system hits these same items from the last one down, so what
// is drawn on top is hit first.
std::vector<UiDrawItem> buildUiDrawList(Scene& scene);
// Whether `screen` lies on the item as it is drawn: inside its clip and its rectangle turned by its rotation.
bool drawnAt(const UiDrawItem& item, Vec2 screen);

}  // namespace engine
