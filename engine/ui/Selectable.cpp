/*
 * Picks the picture a control tints and the tint for its current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Image.h"

namespace engine {

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Image>();
}

// The order ranks the states: disabled wins over pressed, pressed over hovered.
Color Selectable::tint() const {
    if (!interactable_) return disabledColor;
    if (pressed_) return pressedColor;
    return hovered_ ? highlightedColor : normalColor;
}

}  // namespace engine
