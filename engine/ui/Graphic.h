#pragma once
// Something the interface draws: a colour, and whether a finger can hit it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    // Off: fingers pass through to what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Drawn this frame: active, enabled and on a visible canvas.
    bool visible() const;
};

}  // namespace engine
