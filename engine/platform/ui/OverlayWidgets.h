#pragma once
// Builders for the widgets of the platform overlay's panels (canvas units of its 1280 x 720 canvas).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine::overlay {

// An element anchored and pivoted at `anchor` of its parent.
GameObject* element(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
// A white label filling its parent less a margin.
Text* label(GameObject* parent, float size, TextAnchor alignment = TextAnchor::MiddleCenter);
Button* button(GameObject* parent, const char* name, const char* text, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace engine::overlay
