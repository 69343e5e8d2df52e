#pragma once
// The menu canvas and its three first-level panels, filled by the scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class HudMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> canvasMenu;
    engine::Ref<engine::GameObject> createProfile;
    engine::Ref<engine::GameObject> languageMenu;
    engine::Ref<engine::GameObject> menuPrincipal;
};

}  // namespace game
