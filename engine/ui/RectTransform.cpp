/*
 * Sets up anchors and sizes, and converts between screen pixels and the element's own space. The
 * geometry is asked of the layout code on each call, so nothing here is cached; scale and rotation
 * are passed on to the object's transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void RectTransform::place(Vec2 position, Vec2 size) {
    // The pivot is left as it was, unlike in the overload below.
    anchorMin = anchorMax = {0.5f, 0.5f};
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // With both anchors spread over the parent, a negative delta shrinks: inset 10 in a 400 x 300
    // parent leaves 380 x 280.
    sizeDelta = {-2 * inset, -2 * inset};
}

Rect RectTransform::rect() const {
    Rect r = ui::placementOf(gameObject()).rect;
    // The origin is the pivot: a width of 100 with pivot 0.5 starts at -50.
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const { return ui::placementOf(gameObject()).toScreen(); }

bool RectTransform::screenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    UiPlacement p = ui::placementOf(gameObject());
    // A zero scale cannot be divided out; `local` is then left untouched.
    if (p.scale.x == 0 || p.scale.y == 0) return false;
    Vec2 layout{(screen.x - p.offset.x) / p.scale.x, (screen.y - p.offset.y) / p.scale.y};
    local = {layout.x - (p.rect.x + pivot.x * p.rect.width), layout.y - (p.rect.y + pivot.y * p.rect.height)};
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Both sides are relative to the pivot, so they can be compared directly.
    return screenPointToLocalPoint(screen, local) && rect().contains(local);
}

Vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vec3 s) { transform().setLocalScale(s); }
float RectTransform::rotation() const { return transform().localEulerAngles().z; }
void RectTransform::setRotation(float degrees) { transform().setLocalEulerAngles({0, 0, degrees}); }

}  // namespace engine
