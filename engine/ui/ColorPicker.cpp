#include "engine/ui/ColorPicker.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

Color ColorPicker::colorAt(Vec2 n) {
    float h = math::clamp01(n.x) * 6.0f, v = math::clamp01(n.y);
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (std::min(5, int(h))) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    return {r * v, g * v, b * v, 1};
}

void ColorPicker::set(Color c, bool notify) {
    if (c == color_) return;
    color_ = c;
    if (notify) onColorChanged.invoke(c);
}

void ColorPicker::pick(Vec2 screen) {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    setColor(colorAt({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height}));
}

}  // namespace engine
