/*
 * Eases a panel's local scale towards open or shut frame by frame; `Toggle` only flips the goal
 * and reactivates the panel, and `update` does the rest.
 */
#include "game/presentation/animMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
constexpr float kHidden = 0.01f;  // length of the local scale below which a shut panel is hidden
}

void animMenu::awake() {
    btn = gameObject().getComponent<engine::Button>();
    if (btn) btn->onClick.addListener(*this, [this] { Toggle(); });
}

void animMenu::update() {
    if (!rect) return;
    const engine::Vec3 target = abrir ? engine::Vec3{inverterX ? -1.0f : 1.0f, 1, 1} : engine::Vec3{};
    // The clamp keeps a long frame from overshooting the goal: 8 × 0.05 s gives 0.4, while 8 × 0.2
    // s is held at 1.
    const float share = std::clamp(velocidade * engine().time().deltaTime, 0.0f, 1.0f);
    const engine::Vec3 scale = rect->localScale();
    rect->setLocalScale(scale + (target - scale) * share);
    if (!abrir && rect->localScale().length() < kHidden) rect->gameObject().setActive(false);
}

void animMenu::Toggle() {
    abrir = !abrir;
    if (abrir && rect) rect->gameObject().setActive(true);
}

}  // namespace game
