#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blend in log space, so a screen twice as wide and half as tall keeps the scale at 1.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(math::lerp(w, h, matchWidthOrHeight));
}

bool Canvas::visible() const {
    if (!isActiveAndEnabled()) return false;
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

}  // namespace engine
