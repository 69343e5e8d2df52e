/*
 * Turns finger positions into calls on the interface objects under them, and passes typed text to
 * the focused field. A press looks up the topmost graphic and stores in the finger's record the
 * objects that will take its press, click and drag; later moves and the release work from that
 * record. Hit tests walk the draw list backwards, so what is drawn last is hit first. Open
 * dropdown lists get a press before anything else. The helpers at the end play whole gestures
 * through the same pointerDown, pointerMove and pointerUp.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// The nearest object, from `from` upwards, with an active handler of this kind, and its handlers there.
GameObject* handlerObject(GameObject* from, uint32_t kind, std::vector<PointerHandler*>* handlers = nullptr) {
    // The climb stops at the first object with a matching handler, so a parent hears nothing if
    // its child handles the same kind. Disabled handlers are passed over, which lets the parent
    // take the event instead.
    for (GameObject* g = from; g; g = g->parent()) {
        bool found = false;
        for (size_t i = 0; i < g->componentCount(); ++i) {
            Component* c = g->component(i);
            auto* h = dynamic_cast<PointerHandler*>(c);
            if (!h || !c->isActiveAndEnabled() || !(h->pointerEvents() & kind)) continue;
            found = true;
            if (handlers) handlers->push_back(h);
        }
        if (found) return g;
    }
    return nullptr;
}

template <class Fn>
void sendTo(GameObject* object, uint32_t kind, Fn fn) {
    if (!object) return;
    std::vector<PointerHandler*> handlers;
    // The search climbs to parents, so an object whose own handlers were switched off since the
    // press would yield its parent. The comparison drops the event in that case.
    if (handlerObject(object, kind, &handlers) != object) return;
    // Handlers may destroy things; keep handles to the components.
    std::vector<Ref<Component>> live;
    for (auto* h : handlers) live.emplace_back(dynamic_cast<Component*>(h));
    for (auto& c : live)
        if (Component* comp = c.get(); comp && comp->isActiveAndEnabled()) fn(*dynamic_cast<PointerHandler*>(comp));
}

// A picture or label that takes fingers where it is drawn.
bool hitsAt(const UiDrawItem& item, Vec2 screen) {
    return item.graphic && item.graphic->raycastTarget && drawnAt(item, screen);
}

// The option of an open list under `screen`, when that list is the topmost thing drawn there.
std::pair<const Dropdown*, int> optionAt(const std::vector<UiDrawItem>& items, Vec2 screen) {
    // A place in the list that no option covers lets the search go on to what is drawn beneath,
    // while a graphic drawn above the list ends it.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind == UiDrawItem::Kind::DropdownList) {
            for (int i = 0; i < int(it->dropdown->options().size()); ++i)
                if (it->dropdown->optionRect(i).contains(screen)) return {it->dropdown, i};
        } else if (hitsAt(*it, screen)) {
            break;
        }
    }
    return {nullptr, 0};
}

}  // namespace

// Nested canvases are left out because they belong to their root. The stable sort keeps canvases
// of equal order in the sequence in which the scene returned them.
std::vector<Canvas*> EventSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : scene_.findObjectsOfType<Canvas>())
        if (ui::rootCanvas(c->gameObject()) == c && c->visible()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

// Topmost first. An object hit through two of its draw items is listed once, at the place of the
// upper one.
std::vector<GameObject*> EventSystem::raycastAll(Vec2 screen) const {
    std::vector<GameObject*> out;
    const auto items = buildUiDrawList(scene_);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (hitsAt(*it, screen))
            if (GameObject* g = &it->graphic->gameObject(); std::find(out.begin(), out.end(), g) == out.end())
                out.push_back(g);
    return out;
}

GameObject* EventSystem::raycast(Vec2 screen) const {
    auto all = raycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// A finger's record outlives its release, so a lifted finger is answered for at its last position;
// one that has not been seen gives false.
bool EventSystem::isPointerOverGameObject(int fingerId) const {
    auto it = fingers_.find(fingerId);
    return it != fingers_.end() && raycast(it->second.position) != nullptr;
}

bool EventSystem::pickDropdownOption(Vec2 screen) {
    const auto [picked, option] = optionAt(buildUiDrawList(scene_), screen);
    // Any press closes the open lists; one on an option picks it first.
    for (Dropdown* d : scene_.findObjectsOfType<Dropdown>()) {
        if (!d->expanded()) continue;
        if (d == picked) d->setValue(option);
        d->hide();
    }
    return picked != nullptr;
}

void EventSystem::updateHover(int fingerId, Vec2 screen) {
    // Hover belongs to finger 0, so other fingers leave the highlight alone.
    if (fingerId != 0) return;
    Selectable* now = nullptr;
    // The hovered control is the one that would take a press here, so a label inside a button
    // highlights the button. If that object is no Selectable, nothing is hovered.
    if (GameObject* hit = raycast(screen))
        if (GameObject* handler = handlerObject(hit, pointer::Down)) now = handler->getComponent<Selectable>();
    Selectable* old = hovered_.get();
    if (old == now) return;
    if (old) old->setHovered(false);
    if (now) now->setHovered(true);
    hovered_ = now;
}

void EventSystem::pointerDown(int fingerId, Vec2 screen) {
    Finger& f = fingers_[fingerId];
    f = Finger{};
    f.position = f.pressPosition = screen;
    updateHover(fingerId, screen);
    // Returning before `down` is set makes the matching release do nothing, so a press that picks
    // an option does not also reach the control beneath it.
    if (pickDropdownOption(screen)) return;
    f.down = true;
    GameObject* hit = raycast(screen);
    // A press anywhere but on the focused field ends its edit.
    if (InputField* field = focus_.get())
        if (!hit || (hit != &field->gameObject() && !hit->isChildOf(field->gameObject()))) field->deactivateInputField();
    if (!hit) return;
    PointerEventData e{fingerId, screen, {}, screen};
    // The three targets are looked up separately and may differ: a press can go to a button while
    // its drag goes to a parent that scrolls.
    f.pressed = handlerObject(hit, pointer::Down);
    f.clickable = handlerObject(hit, pointer::Click);
    f.draggable = handlerObject(hit, pointer::Drag);
    sendTo(f.pressed.get(), pointer::Down, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void EventSystem::pointerMove(int fingerId, Vec2 screen) {
    Finger& f = fingers_[fingerId];
    PointerEventData e{fingerId, screen, screen - f.position, f.pressPosition};
    f.position = screen;
    updateHover(fingerId, screen);
    // Without a drag target the finger does not count as dragging however far it moves, so it can
    // still click when it is released over the pressed control.
    if (!f.down || !f.draggable) return;
    if (!f.dragging) {
        // Measured from the press and not from the last move, so many small moves add up to a
        // drag. The move that crosses the threshold sends onBeginDrag and then onDrag with the
        // same event.
        if ((screen - f.pressPosition).length() < dragThreshold) return;
        f.dragging = true;
        sendTo(f.draggable.get(), pointer::Drag, [&](PointerHandler& h) { h.onBeginDrag(e); });
    }
    sendTo(f.draggable.get(), pointer::Drag, [&](PointerHandler& h) { h.onDrag(e); });
}

void EventSystem::pointerUp(int fingerId, Vec2 screen) {
    // A release at a new place is first played as a move, so the drag and hover state are up to
    // date before the release is judged.
    if (fingers_[fingerId].position != screen) pointerMove(fingerId, screen);
    // Works on a copy, with the stored finger already marked as up, so a handler that asks about
    // this finger or releases it again does not set off a second release.
    Finger f = fingers_[fingerId];
    fingers_[fingerId].down = false;
    if (!f.down) return;
    PointerEventData e{fingerId, screen, {}, f.pressPosition};
    sendTo(f.pressed.get(), pointer::Up, [&](PointerHandler& h) { h.onPointerUp(e); });
    updateHover(fingerId, screen);
    if (f.dragging) sendTo(f.draggable.get(), pointer::Drag, [&](PointerHandler& h) { h.onEndDrag(e); });
    // A click is a release over the control that was pressed, without a drag in between.
    if (f.dragging || !f.clickable) return;
    // The hit is looked up afresh because the release handlers may have moved or hidden things.
    // Comparing handler objects and not hits lets a press on a button's label and a release on its
    // picture count as one click.
    GameObject* hit = raycast(screen);
    if (hit && handlerObject(hit, pointer::Click) == f.clickable.get())
        sendTo(f.clickable.get(), pointer::Click, [&](PointerHandler& h) { h.onPointerClick(e); });
}

void EventSystem::scroll(Vec2 screen, float amount) {
    GameObject* hit = raycast(screen);
    PointerEventData e{0, screen, {0, amount}, screen};
    sendTo(hit ? handlerObject(hit, pointer::Scroll) : nullptr, pointer::Scroll,
           [&](PointerHandler& h) { h.onScroll(e); });
}

void EventSystem::type(const std::string& utf8) {
    if (InputField* f = focus_.get()) f->type(utf8);
}

void EventSystem::backspace() {
    if (InputField* f = focus_.get()) f->backspace();
}

void EventSystem::submit() {
    if (InputField* f = focus_.get()) f->deactivateInputField();
}

InputField* EventSystem::focused() const { return focus_.get(); }

void EventSystem::setFocus(InputField* field) {
    InputField* old = focus_.get();
    // The new field is stored before the old one is deactivated, so code run by that deactivation
    // already finds the new focus. The input system is told last.
    focus_ = field;
    if (old && old != field) old->deactivateInputField();
    scene_.engine().input().setTextFieldFocused(field != nullptr);
}

// Fields are visited in draw order, and with nothing focused the fields of every drawn canvas take
// part.
void EventSystem::focusNext(bool backwards) {
    // Only among the fields of the focused one's canvas, so Tab never leaves a dialog for the game below.
    const Canvas* canvas = focused() ? ui::rootCanvas(focused()->gameObject()) : nullptr;
    std::vector<InputField*> fields;
    for (const UiDrawItem& item : buildUiDrawList(scene_)) {
        if (!item.graphic) continue;
        auto* field = item.graphic->getComponent<InputField>();
        // An object can have more than one draw item; matching the field's own graphic keeps the
        // others from listing it again.
        if (!field || !field->usable() || field->graphic() != item.graphic) continue;
        if (!canvas || ui::rootCanvas(field->gameObject()) == canvas) fields.push_back(field);
    }
    if (fields.empty()) return;
    const auto at = std::find(fields.begin(), fields.end(), focused());
    const int n = int(fields.size());
    int next = backwards ? n - 1 : 0;
    // Adding n - 1 steps back without going negative: with three fields, back from 0 gives 2 and
    // forward from 2 gives 0. If the focused field is not listed, the first or last one is taken.
    if (at != fields.end()) next = (int(at - fields.begin()) + (backwards ? n - 1 : 1)) % n;
    fields[size_t(next)]->activateInputField();
}

Vec2 EventSystem::centerOf(const Component& widget) {
    auto* rt = widget.getComponent<RectTransform>();
    return rt ? rt->screenCenter() : Vec2{};
}

// Lifts the finger where it last was; an unknown finger is ignored.
void EventSystem::release(int fingerId) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) pointerUp(fingerId, it->second.position);
}

void EventSystem::click(const Component& widget, int fingerId) {
    press(widget, fingerId);
    release(fingerId);
}

// `from` and `to` are fractions of the widget's rectangle, so {0.5, 0.5} is its centre.
void EventSystem::drag(const Component& widget, Vec2 from, Vec2 to, int steps, int fingerId) {
    auto* rt = widget.getComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    auto at = [&](Vec2 n) { return Vec2{r.x + n.x * r.width, r.y + n.y * r.height}; };
    drag(at(from), at(to), steps, fingerId);
}

void EventSystem::drag(Vec2 fromScreen, Vec2 toScreen, int steps, int fingerId) {
    pointerDown(fingerId, fromScreen);
    // At least one move is made, even for 0 steps. Four steps from x 0 to 100 visit 25, 50, 75 and
    // 100, so the last move ends at the point of release.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        pointerMove(fingerId, fromScreen + (toScreen - fromScreen) * (float(i) / float(steps)));
    pointerUp(fingerId, toScreen);
}

}  // namespace engine
