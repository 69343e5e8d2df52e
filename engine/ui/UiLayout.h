#pragma once
// How rectangles of the interface land on the screen: a chain of parent rectangles from the root canvas down,
// each level with its local scale about its pivot.
#include "engine/core/GameObject.h"
#include "engine/image/Rect.h"

namespace engine {

class Canvas;

// An element's rectangle in its own layout units and the map from those units to screen pixels:
// screen = offset + scale * point.
struct UiPlacement {
    Rect rect;
    Vec2 offset;
    Vec2 scale{1, 1};

    Rect toScreen() const;
    Vec2 toScreen(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

namespace ui {
// The outermost canvas above (or on) `object`, hidden or not.
Canvas* rootCanvas(const GameObject& object);
UiPlacement placementOf(const GameObject& object);
// The screen size the interface lays out for (set by the window; 1280 x 720 headless).
Vec2 screenSize(const GameObject& object);
}  // namespace ui

}  // namespace engine
