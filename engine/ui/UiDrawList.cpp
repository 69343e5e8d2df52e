/*
 * Flattens the canvases of a scene into one list of draw items, in which later items go over
 * earlier ones. Each canvas gets its own Walker, which goes down the object tree depth first and
 * hands each child the clip rectangle it inherits. Carets and open dropdown lists are gathered
 * apart and appended once their canvas is done. drawnAt() tests a screen point against one such
 * item, by its clip, rectangle and rotation.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Rectangles that do not meet give a size of 0, never a negative one: spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
    std::vector<UiDrawItem>& out;
    std::vector<UiDrawItem> overlays;  // open dropdown lists go over everything of their canvas
    float scale;

    // Adds an object's own items before those of its children, so children cover their parent and
    // later siblings cover earlier ones. An inactive object ends the walk for its whole subtree.
    // An object without a RectTransform adds no pictures, but its children are still visited.
    void visit(GameObject& g, Rect clip) {
        if (!g.activeInHierarchy()) return;
        // A nested canvas switched off hides its widgets as a root canvas would.
        if (auto* c = g.getComponent<Canvas>(); c && !c->enabled()) return;
        auto* rt = g.getComponent<RectTransform>();
        UiDrawItem base;
        if (rt) {
            base.rect = rt->screenRect();
            base.rotation = rt->rotation();
            base.pivot = rt->pivot;
        }
        base.clip = clip;
        base.scale = scale;
        auto* selectable = g.getComponent<Selectable>();
        for (Graphic* gr : g.getComponents<Graphic>()) {
            if (!gr->isActiveAndEnabled() || !rt) continue;
            UiDrawItem item = base;
            item.graphic = gr;
            // Only the control's target graphic takes the state tint; other graphics on the object
            // keep the item's default.
            if (selectable && selectable->graphic() == gr) item.tint = selectable->tint();
            if (auto* im = dynamic_cast<Image*>(gr)) {
                item.kind = UiDrawItem::Kind::Image;
                item.image = im;
            } else if (auto* tx = dynamic_cast<Text*>(gr)) {
                item.kind = UiDrawItem::Kind::Text;
                item.text = tx;
            } else {
                continue;
            }
            out.push_back(item);
        }
        if (auto* picker = g.getComponent<ColorPicker>(); picker && picker->isActiveAndEnabled() && rt) {
            UiDrawItem item = base;
            item.kind = UiDrawItem::Kind::ColorPicker;
            item.picker = picker;
            out.push_back(item);
        }
        if (auto* field = g.getComponent<InputField>(); field && field->isFocused())
            if (Text* label = field->textComponent.get(); label && label->getComponent<RectTransform>()) {
                UiDrawItem item = base;
                item.kind = UiDrawItem::Kind::Caret;
                // The caret is placed by the label's rectangle, not the field's, but keeps the
                // clip inherited by the field, so a scrolled-out field does not show one.
                item.rect = label->getComponent<RectTransform>()->screenRect();
                item.text = label;
                item.field = field;
                overlays.push_back(item);
            }
        if (auto* drop = g.getComponent<Dropdown>(); drop && drop->expanded()) {
            UiDrawItem item = base;
            item.kind = UiDrawItem::Kind::DropdownList;
            item.dropdown = drop;
            // Opened wide so that a scroll view around the dropdown does not cut its list.
            item.clip = {0, 0, 1e9f, 1e9f};
            overlays.push_back(item);
        }
        // Narrowed after the object's own items were added, so it binds only the children. As clip
        // is passed by value, siblings of the scroll view are not affected.
        if (auto* view = g.getComponent<ScrollRect>(); view && view->isActiveAndEnabled() && rt)
            clip = intersect(clip, base.rect);
        for (size_t i = 0; i < g.childCount(); ++i) visit(*g.child(i), clip);
    }
};

}  // namespace

bool drawnAt(const UiDrawItem& item, Vec2 screen) {
    // Tested with the point as given, since the clip does not turn with the item.
    if (!item.clip.contains(screen)) return false;
    const Rect& r = item.rect;
    Vec2 p = screen;
    if (item.rotation != 0) {
        // Turn the point back about the pivot the picture was turned about.
        const Vec2 pivot{r.x + item.pivot.x * r.width, r.y + item.pivot.y * r.height};
        const float a = -item.rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
        const Vec2 d = screen - pivot;
        // For a 100 by 20 rectangle at the origin, turned 90 degrees about its centre (50, 10),
        // the point (50, 50) comes back as (90, 10), which is inside.
        p = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
    return r.contains(p);
}

std::vector<UiDrawItem> buildUiDrawList(Scene& scene) {
    std::vector<UiDrawItem> out;
    EventSystem& events = scene.system<EventSystem>();
    const Vec2 screen = events.screenSize();
    for (Canvas* canvas : events.canvasesInDrawOrder()) {
        Walker w{out, {}, canvas->scaleFactor(screen)};
        w.visit(canvas->gameObject(), {0, 0, screen.x, screen.y});
        // Added before the next canvas is walked, so an open list covers its own canvas but not
        // those drawn later.
        out.insert(out.end(), w.overlays.begin(), w.overlays.end());
    }
    return out;
}

}  // namespace engine
