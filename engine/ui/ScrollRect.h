#pragma once
// A viewport (its own rectangle) over a larger content rectangle that a finger drags. What lies outside the
// viewport is neither drawn nor hit. The content hangs from the viewport's top left (anchors and pivot at
// its top left, position 0 when at rest). Normalized positions: vertical 1 is the top, horizontal 0 the left.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float t);
    // The last item in view: the bottom of a vertical list, the right end of a horizontal one.
    void scrollToEnd();
    // Moves the content by a distance in canvas units (positive y shows what lies further down).
    void scrollBy(Vec2 delta);

    uint32_t pointerEvents() const override { return pointer::Drag | pointer::Scroll; }
    void onDrag(const PointerEventData& e) override;
    void onScroll(const PointerEventData& e) override { scrollBy({0, e.delta.y}); }

private:
    // How far the content can move beyond the viewport, in canvas units.
    Vec2 range() const;
    void clampContent();
};

}  // namespace engine
