#pragma once
// What the interface shows this frame, in drawing order, for the window to draw: pictures, labels and the few
// controls that draw something of their own. Rectangles in screen pixels, origin at the bottom left.
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Rect.h"

namespace engine {

class Scene;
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
    const Image* image = nullptr;
    const Text* text = nullptr;
    const ColorPicker* picker = nullptr;
    const Dropdown* dropdown = nullptr;
    const InputField* field = nullptr;
};

// Only valid until the scene changes.
std::vector<UiDrawItem> buildUiDrawList(Scene& scene);

}  // namespace engine
