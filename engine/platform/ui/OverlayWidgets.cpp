/*
 * Builds the overlay's widgets by creating objects under a given parent, in that parent's scene,
 * and adding components to them; a button is put together from the other two builders.
 */
#include "engine/platform/ui/OverlayWidgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::overlay {

GameObject* element(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = parent->scene().createObject(name, parent);
    g->addComponent<RectTransform>()->place(anchor, position, size);
    return g;
}

Text* label(GameObject* parent, float size, TextAnchor alignment) {
    GameObject* g = parent->scene().createObject("Text", parent);
    g->addComponent<RectTransform>()->stretch(8);
    auto* t = g->addComponent<Text>();
    t->fontSize = size;
    t->alignment = alignment;
    t->color = Color::white();
    return t;
}

Button* button(GameObject* parent, const char* name, const char* text, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = element(parent, name, anchor, position, size);
    g->addComponent<Image>()->color = {0.2f, 0.3f, 0.45f};
    auto* b = g->addComponent<Button>();
    // The label is a child of the button's own object, so its margin of 8 is taken from the
    // button: a 64 x 64 button leaves 48 x 48 for text.
    label(g, 24)->setPlainText(text);
    return b;
}

}  // namespace engine::overlay
