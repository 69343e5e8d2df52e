#pragma once
// The interface records' part of the scene: the record object with `HUDGame` and `HudMenu`, the menu canvas
// with its three first-level panels, the shared loading screen and the built-in map switch. Other scene parts
// fill the panels.
#include "engine/core/Scene.h"

namespace game {

class HUDGame;
class HudMenu;
class NewMapActivate;

struct PresentationScene {
    HUDGame* hudGame = nullptr;
    HudMenu* hudMenu = nullptr;
    NewMapActivate* newMap = nullptr;
    engine::GameObject* canvasMenu = nullptr;
    engine::GameObject* menuPrincipal = nullptr;
    engine::GameObject* createProfile = nullptr;
    engine::GameObject* languageMenu = nullptr;
    engine::GameObject* loading = nullptr;
};

PresentationScene buildPresentationScene(engine::Scene& scene);

}  // namespace game
