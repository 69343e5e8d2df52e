#include "engine/ui/TextFit.h"

namespace engine::ui {

float fitTextScale(Vec2 box, const std::function<Vec2(float scale)>& measure, float minScale) {
    // Half a unit of slack, as the line breaking allows.
    auto fits = [&](float scale) {
        const Vec2 size = measure(scale);
        return size.x <= box.x + 0.5f && size.y <= box.y + 0.5f;
    };
    if (fits(1)) return 1;
    if (!fits(minScale)) return minScale;
    // Wrapped text jumps as words change lines, so search rather than solve.
    float lo = minScale, hi = 1;
    for (int i = 0; i < 10; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace engine::ui
