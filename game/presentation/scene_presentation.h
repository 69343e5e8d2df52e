#pragma once
// The interface records' part of the scene: the record object with `HUDGame` and `HudMenu`, the menu canvas
// with its three first-level panels, the shared loading screen, the built-in map switch, the HUD binding and the
// main camera with the menu camera (on) and the driving camera (off). Other scene parts fill the panels.
#include "engine/core/Scene.h"

namespace game {

class HUDGame;
class HudMenu;
class NewMapActivate;
class UpdateHud;
class camera;
class MenuCamera;

struct PresentationScene {
    HUDGame* hudGame = nullptr;
    HudMenu* hudMenu = nullptr;
    NewMapActivate* newMap = nullptr;
    engine::GameObject* canvasMenu = nullptr;
    engine::GameObject* menuPrincipal = nullptr;
    engine::GameObject* createProfile = nullptr;
    engine::GameObject* languageMenu = nullptr;
    engine::GameObject* loading = nullptr;
    UpdateHud* updateHud = nullptr;
    engine::GameObject* mainCamera = nullptr;
    camera* cam = nullptr;
    MenuCamera* menuCam = nullptr;
};

PresentationScene buildPresentationScene(engine::Scene& scene);

}  // namespace game
