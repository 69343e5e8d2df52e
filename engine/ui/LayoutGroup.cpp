/*
 * Places child rectangles by walking a cursor from the top left, then sizes its own rectangle from
 * where the last one ended. Children that are inactive or have no rectangle take no slot. Each
 * pass overwrites the children's anchors and positions, and in a grid their sizes too.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::layout() {
    auto* self = getComponent<RectTransform>();
    if (!self) return;
    const Rect own = self->rect();
    std::vector<RectTransform*> items;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject* c = gameObject().child(i);
        if (!c->activeSelf()) continue;
        if (auto* rt = c->getComponent<RectTransform>()) items.push_back(rt);
    }
    int perRow = 1;
    if (axis == Axis::Grid) {
        // One spacing is added because n cells have only n - 1 gaps: width 320, paddings 10 and
        // 10, spacing 10 and cells of 90 give 310 / 100, so 3 per row. At least 1 is kept, as the
        // count divides the index below.
        float usable = own.width - paddingLeft - paddingRight + spacing;
        perRow = columns > 0 ? columns : std::max(1, int(std::floor(usable / (cellSize.x + spacing))));
    }
    float x = paddingLeft, y = paddingTop, extent = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform* rt = items[i];
        rt->anchorMin = rt->anchorMax = {0, 1};
        if (axis == Axis::Grid) rt->sizeDelta = cellSize;
        Vec2 size = rt->sizeDelta;
        Vec2 pos;
        if (axis == Axis::Grid) {
            int col = int(i) % perRow, row = int(i) / perRow;
            pos = {paddingLeft + float(col) * (cellSize.x + spacing), paddingTop + float(row) * (cellSize.y + spacing)};
            extent = pos.y + cellSize.y;
        } else if (axis == Axis::Vertical) {
            pos = {x, y};
            y += size.y + spacing;
            // Leaves out the spacing after the last item, which y already includes.
            extent = pos.y + size.y;
        } else {
            pos = {x, y};
            x += size.x + spacing;
            extent = pos.x + size.x;
        }
        // Positions are of the top left corner, measured down from the top.
        rt->anchoredPosition = {pos.x + rt->pivot.x * size.x, -(pos.y + (1 - rt->pivot.y) * size.y)};
    }
    if (!fitContent) return;
    const bool vertical = axis != Axis::Horizontal;
    float needed = extent + (vertical ? paddingBottom : paddingRight);
    if (vertical)
        self->sizeDelta.y = needed - (self->anchorMax.y - self->anchorMin.y) * (own.height - self->sizeDelta.y);
    else
        self->sizeDelta.x = needed - (self->anchorMax.x - self->anchorMin.x) * (own.width - self->sizeDelta.x);
}

}  // namespace engine
