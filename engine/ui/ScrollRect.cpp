/*
 * Moves a content rectangle inside a viewport by a drag, a distance or a normalized position from
 * 0 to 1. The content's anchoredPosition is the only scroll state; normalized positions are worked
 * out from it and from range(), which is measured anew at each call. Drags and scrolls first add
 * their distance, then clampContent() pulls the content back within the range.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Content is taken as anchored at the viewport's top left: y grows as the list scrolls up, x shrinks as it
// scrolls left.
Vec2 ScrollRect::range() const {
    auto* view = getComponent<RectTransform>();
    auto* c = content.get();
    if (!view || !c) return {};
    // The layout runs before the rectangles are read, so that the content's size is the one it
    // leaves behind.
    if (auto* layout = c->getComponent<LayoutGroup>()) layout->layout();
    Rect v = view->rect(), r = c->rect();
    // Content smaller than the viewport gives 0; a negative span would put clampContent()'s limits
    // the wrong way round.
    return {std::max(0.0f, r.width - v.width), std::max(0.0f, r.height - v.height)};
}

float ScrollRect::verticalNormalizedPosition() const {
    auto* c = content.get();
    Vec2 span = range();
    if (!c || span.y <= 0) return 1;
    // With a span of 200, y = 50 gives 1 - 0.25 = 0.75.
    return 1 - math::clamp01(c->anchoredPosition.y / span.y);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
    auto* c = content.get();
    if (!c) return;
    c->anchoredPosition.y = (1 - math::clamp01(t)) * range().y;
}

float ScrollRect::horizontalNormalizedPosition() const {
    auto* c = content.get();
    Vec2 span = range();
    if (!c || span.x <= 0) return 0;
    return math::clamp01(-c->anchoredPosition.x / span.x);
}

void ScrollRect::setHorizontalNormalizedPosition(float t) {
    auto* c = content.get();
    if (!c) return;
    c->anchoredPosition.x = -math::clamp01(t) * range().x;
}

void ScrollRect::scrollToEnd() {
    if (vertical) setVerticalNormalizedPosition(0);
    if (horizontal) setHorizontalNormalizedPosition(1);
}

void ScrollRect::scrollBy(Vec2 delta) {
    auto* c = content.get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x -= delta.x;
    if (vertical) c->anchoredPosition.y += delta.y;
    clampContent();
}

// Callers must have checked that content is set.
void ScrollRect::clampContent() {
    auto* c = content.get();
    Vec2 span = range();
    c->anchoredPosition.x = math::clamp(c->anchoredPosition.x, -span.x, 0.0f);
    c->anchoredPosition.y = math::clamp(c->anchoredPosition.y, 0.0f, span.y);
}

void ScrollRect::onDrag(const PointerEventData& e) {
    auto* view = getComponent<RectTransform>();
    auto* c = content.get();
    if (!view || !c) return;
    // Screen pixels to canvas units.
    Rect s = view->screenRect(), v = view->rect();
    // A viewport 400 units wide shown on 800 pixels gives 0.5, so a 10-pixel drag moves 5 units.
    // An empty screen rectangle gives 1 instead of a division by zero.
    Vec2 perPixel{s.width > 0 ? v.width / s.width : 1, s.height > 0 ? v.height / s.height : 1};
    // Dragging up moves the content up.
    if (horizontal) c->anchoredPosition.x += e.delta.x * perPixel.x;
    if (vertical) c->anchoredPosition.y += e.delta.y * perPixel.y;
    clampContent();
}

}  // namespace engine
