/*
 * Finds a drawn element's rectangle and tests whether the element is on show.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::visible() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* canvas = gameObject().getComponentInParent<Canvas>(true);
    // An element with no canvas to be found counts as not visible.
    return canvas && canvas->visible();
}

}  // namespace engine
