#pragma once
// Filling the cards of the mod menus: children found by name, labels, pictures and buttons.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class ModCards {
public:
    // Destroys every child of `container` (at the end of the frame).
    static void clear(engine::GameObject* container);
    // A copy of `prefab` under `container`, switched on.
    static engine::GameObject& add(engine::GameObject& prefab, engine::GameObject& container);
    // Sets the text label of direct child `child`; false when there is none.
    static bool setLabel(engine::GameObject& card, std::string_view child, const std::string& text);
    static engine::Button* button(engine::GameObject& card, std::string_view child);
    static engine::Image* image(engine::GameObject& card, std::string_view child);
    // Shows `sprite` on the image of direct child `child`, when both exist.
    static void setPicture(engine::GameObject& card, std::string_view child, std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace game
