/*
 * Builds user interface objects in code, from canvases and panels to buttons, input fields and
 * sliders. Most builders start from element, which creates a child object and places its
 * rectangle; panel adds a coloured image to that, and the compound controls are assembled from
 * panels and labels. The builders return a pointer to the new object or to its main component for
 * further adjustment. The remaining helpers work on existing elements, to move them, cover them or
 * tie a button to an object's visibility.
 */
#include "game/presentation/SceneWidgets.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game::widgets {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {
// The RectTransform is added here, before any other component, so the builders above this one can
// fetch it without a null check.
GameObject* element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* g = parent.scene().createObject(name, &parent);
    g->addComponent<engine::RectTransform>()->place(position, size);
    return g;
}
}  // namespace

// Created without a parent, so it is a root of the scene. Positions and sizes inside it are meant
// for a 1920 by 1080 layout.
GameObject* canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    GameObject* g = scene.createObject(name);
    auto* c = g->addComponent<engine::Canvas>();
    c->sortOrder = sortOrder;
    c->referenceResolution = {1920, 1080};
    return g;
}

GameObject* panel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color colour) {
    GameObject* g = element(parent, name, position, size);
    g->addComponent<engine::Image>()->color = colour;
    return g;
}

GameObject* fullPanel(GameObject& parent, const std::string& name, Color colour) {
    // The zero position and size are placeholders until stretch is called.
    GameObject* g = panel(parent, name, {0, 0}, {0, 0}, colour);
    g->getComponent<engine::RectTransform>()->stretch();
    return g;
}

// Adds a fully transparent image as a child of the given object. It depends on the image still
// being a raycast target, which is why that flag is not switched off here as it is for labels.
void blockPointer(GameObject& covering) {
    // Larger than any canvas at its reference resolution, whatever the panel's own place on it.
    panel(covering, "BloqueioToque", {0, 0}, {8000, 8000}, Color(0, 0, 0, 0));
}

engine::Text* label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                    float fontSize, engine::TextAnchor alignment, Color colour) {
    auto* t = element(parent, name, position, size)->addComponent<engine::Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = colour;
    // Text takes no pointer hits, so a label lying over a button does not intercept the press.
    t->raycastTarget = false;
    return t;
}

engine::Button* button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                       const std::string& text, Color colour) {
    GameObject* g = panel(parent, name, position, size, colour);
    auto* b = g->addComponent<engine::Button>();
    // An empty text creates no label child at all, so code looking for "Text" under such a button
    // finds nothing.
    if (!text.empty()) {
        auto* t = label(*g, "Text", {0, 0}, size, text, 30);
        t->getComponent<engine::RectTransform>()->stretch();
    }
    return b;
}

engine::Image* image(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                     std::shared_ptr<engine::Sprite> picture) {
    auto* i = element(parent, name, position, size)->addComponent<engine::Image>();
    i->setSprite(std::move(picture));
    // The picture keeps its proportions inside the given size instead of being stretched to fill
    // it.
    i->preserveAspect = true;
    return i;
}

engine::InputField* inputField(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                               const std::string& placeholder) {
    GameObject* g = panel(parent, name, position, size, Color(1, 1, 1, 0.95f));
    auto* field = g->addComponent<engine::InputField>();
    // Both texts are 24 units narrower than the field, to keep them off its edges: a field 400
    // wide gets texts 376 wide. They share one place, the hint in grey and the typed text nearly
    // black.
    auto* hint = label(*g, "Placeholder", {0, 0}, {size.x - 24, size.y}, placeholder, 28,
                       engine::TextAnchor::MiddleLeft, Color(0.45f, 0.45f, 0.45f, 1));
    auto* text = label(*g, "Text", {0, 0}, {size.x - 24, size.y}, "", 28, engine::TextAnchor::MiddleLeft,
                       Color(0.1f, 0.1f, 0.1f, 1));
    field->placeholder = hint;
    field->textComponent = text;
    return field;
}

engine::Slider* slider(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float min, float max,
                       float value) {
    // The track carries the Slider component and is the only part that takes pointer hits; fill
    // and handle are excluded so that they do not get in its way.
    GameObject* track = panel(parent, name, position, size, Color(0.10f, 0.12f, 0.16f, 0.85f));
    GameObject* fill = panel(*track, "Fill", {0, 0}, {0, 0}, Color(0.25f, 0.60f, 0.95f, 1));
    fill->getComponent<engine::RectTransform>()->stretch();
    fill->getComponent<engine::Image>()->raycastTarget = false;
    // The handle is a square 1.4 times the track's height, so a track 40 high gets one of 56.
    GameObject* handle = panel(*track, "Handle", {0, 0}, {size.y * 1.4f, size.y * 1.4f}, Color::white());
    handle->getComponent<engine::Image>()->raycastTarget = false;
    auto* s = track->addComponent<engine::Slider>();
    s->fillRect = fill->getComponent<engine::RectTransform>();
    s->handleRect = handle->getComponent<engine::RectTransform>();
    // The default range is 0 to 1: widened first, so the lower bound never passes the upper one.
    s->setMaxValue(std::max(max, s->maxValue()));
    s->setMinValue(min);
    // Brings the upper bound down when it lies below the default: for -10 to -5 it first stays at
    // 1, the lower bound goes to -10, and only now does the upper one become -5.
    s->setMaxValue(max);
    // The value follows the final range, and no listener is told.
    s->setValueWithoutNotify(value);
    return s;
}

// Forwards to the overload below, for callers that hold a component and not its object.
void pin(engine::Component& element, Vec2 anchor, Vec2 position) { pin(element.gameObject(), anchor, position); }

void pin(GameObject& element, Vec2 anchor, Vec2 position) {
    auto* rect = element.getComponent<engine::RectTransform>();
    // The current sizeDelta is passed back in, so only anchor and position change. An object
    // without a RectTransform is left alone.
    if (rect) rect->place(anchor, position, rect->sizeDelta);
}

GameObject* list(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                 engine::LayoutGroup::Axis axis) {
    auto* o = panel(parent, name, position, size, Color(0, 0, 0, 0.2f));
    auto* layout = o->addComponent<engine::LayoutGroup>();
    layout->axis = axis;
    layout->spacing = 8;
    // The list keeps the size it was given, however many children are added.
    layout->fitContent = false;
    return o;
}

void bindShow(engine::Button& button, GameObject& target, bool visible) {
    // The listener holds a reference and tests it at each click, so pressing the button after the
    // target has been destroyed does nothing.
    engine::Ref<GameObject> ref(&target);
    // The visibility is fixed when bound, so this is no toggle: opening and closing a panel takes
    // two bindings, one with true and one with false.
    button.onClick.addPersistentListener([ref, visible] {
        if (ref) ref->setActive(visible);
    });
}

}  // namespace game::widgets
