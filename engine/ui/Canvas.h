#pragma once
// Root of a set of interface elements drawn over the screen. The canvas's own enabled flag hides its widgets
// while its object stays active (some panels are switched this way, others by hiding the object). Canvases
// are drawn by sort order, higher on top; layouts are made for `referenceResolution` and scaled to the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    // Over everything, or in front of a rendering camera. Our window draws both as overlay; the mode and the
    // camera are kept for the code that sets them up.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;

    int sortOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    // 0 scales with the screen's width, 1 with its height, between them a blend of the two.
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit on a screen of this size.
    float scaleFactor(Vec2 screen) const;
    // Shown: active in the hierarchy and enabled, as is every canvas above it.
    bool visible() const;
};

}  // namespace engine
