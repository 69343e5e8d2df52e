#pragma once
// Lays out the active children of its object one after another (a column, a row or a grid) from the top left,
// and grows its own rectangle to hold them, so a scroll view can scroll it. Runs after every frame's updates
// (cards added in a frame are in place when the frame is drawn) and on demand.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Axis { Vertical, Horizontal, Grid };

    Axis axis = Axis::Vertical;
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vec2 cellSize{100, 100};  // grid only
    int columns = 0;          // grid: 0 fits as many as the width holds
    // Grow the own rectangle along the flow (height for columns and grids, width for rows).
    bool fitContent = true;

    void layout();
    void lateUpdate() override { layout(); }
};

}  // namespace engine
