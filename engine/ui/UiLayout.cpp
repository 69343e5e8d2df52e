/*
 * Finds an element's rectangle and its map to screen pixels by climbing to the root canvas, then
 * applying each level's anchors, size and scale on the way back down. placementOf takes the screen
 * size from the scene's EventSystem and one scale factor from the root canvas, and placementIn
 * recurses through the parents with both. Nothing is cached, so each call follows the current
 * hierarchy.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect UiPlacement::toScreen() const {
    Vec2 a = toScreen(rect.min());
    Vec2 b = toScreen({rect.xMax(), rect.yMax()});
    // A negative scale mirrors the rectangle; the screen rectangle is the same area either way.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

namespace ui {

Canvas* rootCanvas(const GameObject& object) {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas found, so the last one stored is the outermost.
    for (const GameObject* g = &object; g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>()) found = c;
    return found;
}

Vec2 screenSize(const GameObject& object) { return object.scene().system<EventSystem>().screenSize(); }

namespace {
UiPlacement placementIn(const GameObject& object, float canvasScale, Vec2 screen) {
    const GameObject* parent = object.parent();
    // The recursion ends at a canvas with no canvas above it, or at the topmost object when there
    // is none.
    const bool isRoot = parent == nullptr || (object.getComponent<Canvas>() && !rootCanvas(*parent));
    if (isRoot) {
        UiPlacement root;
        // Dividing by the scale makes the root cover the whole screen once mapped: 1280 pixels at
        // scale 2 are 640 units.
        root.rect = {0, 0, screen.x / canvasScale, screen.y / canvasScale};
        root.scale = {canvasScale, canvasScale};
        return root;
    }
    UiPlacement up = placementIn(*parent, canvasScale, screen);
    auto* rt = object.getComponent<RectTransform>();
    if (!rt || object.getComponent<Canvas>()) return up;  // a nested canvas or a plain object covers its parent
    const Rect& pr = up.rect;
    Vec2 boxMin{pr.x + rt->anchorMin.x * pr.width, pr.y + rt->anchorMin.y * pr.height};
    Vec2 boxMax{pr.x + rt->anchorMax.x * pr.width, pr.y + rt->anchorMax.y * pr.height};
    // sizeDelta adds to the anchor box. Anchors 0 and 1 in a parent 200 wide with sizeDelta -20
    // give 180; equal anchors give sizeDelta itself.
    Vec2 size{boxMax.x - boxMin.x + rt->sizeDelta.x, boxMax.y - boxMin.y + rt->sizeDelta.y};
    Vec2 reference{math::lerpUnclamped(boxMin.x, boxMax.x, rt->pivot.x), math::lerpUnclamped(boxMin.y, boxMax.y, rt->pivot.y)};
    Vec2 pivotPoint = reference + rt->anchoredPosition;
    UiPlacement out;
    out.rect = {pivotPoint.x - rt->pivot.x * size.x, pivotPoint.y - rt->pivot.y * size.y, size.x, size.y};
    // Scaling about the pivot: p -> pivot + s * (p - pivot), then the parent's map.
    Vec3 s = object.transform().localScale();
    out.scale = {up.scale.x * s.x, up.scale.y * s.y};
    // Keeps the pivot fixed: with the pivot at 100 and s = 2 the offset point is -100, and -100 +
    // 2 * 100 is 100 again.
    out.offset = up.toScreen({pivotPoint.x - s.x * pivotPoint.x, pivotPoint.y - s.y * pivotPoint.y});
    return out;
}
}  // namespace

UiPlacement placementOf(const GameObject& object) {
    Vec2 screen = screenSize(object);
    Canvas* canvas = rootCanvas(object);
    float scale = canvas ? canvas->scaleFactor(screen) : 1.0f;
    return placementIn(object, scale, screen);
}

}  // namespace ui
}  // namespace engine
