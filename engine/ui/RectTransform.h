#pragma once
// Placement of an interface element inside its parent's rectangle, in canvas units (the canvas's reference
// resolution). Anchors and pivot are fractions 0..1 of the parent's and the own rectangle; the local scale and
// the rotation about the screen normal come from the object's transform.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/image/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

    // Anchored at the parent's centre with this position and size.
    void place(Vec2 position, Vec2 size);
    // Anchored and pivoted at `anchor` (0..1 of the parent, e.g. {0.5, 1} for the top centre).
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    // Fills the parent's rectangle, less `inset` on every side.
    void stretch(float inset = 0);

    // The rectangle in its own space, relative to the pivot (as local points are).
    Rect rect() const;
    // Rectangle in screen pixels, origin at the bottom left, local scales applied.
    Rect screenRect() const;
    Vec2 screenCenter() const { return screenRect().center(); }
    // The screen point in this rectangle's local space (relative to the pivot); false when the element has no
    // size on screen.
    bool screenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool containsScreenPoint(Vec2 screen) const;

    Vec3 localScale() const;
    void setLocalScale(Vec3 s);
    // Degrees about the screen normal, read back in [0, 360).
    float rotation() const;
    void setRotation(float degrees);
};

}  // namespace engine
