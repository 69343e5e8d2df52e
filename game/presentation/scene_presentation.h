#pragma once
// The interface records' part of the scene: the record object with `HUDGame`, `HudMenu` and `HudMenuMods`, the
// menu canvas with its three first-level panels, the shared loading screen, the built-in map switch, the
// message pop-up template, the driving HUD (scene_hud.cpp), the HUD binding, and the cameras (scene_cameras.cpp):
// the menu camera's tour, the orbit camera (off) and the driving camera. Other scene parts fill the panels;
// the wiring step sets the references into other subsystems.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class HUDGame;
class HudMenu;
class NewMapActivate;
class UpdateHud;
class camera;
class MenuCamera;
class MenuCameraOrbit;
class CopiarPix;
class MenuSettings;
struct WorldScene;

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
    // The driving camera's object, tagged "MainCamera".
    engine::GameObject* mainCamera = nullptr;
    camera* cam = nullptr;
    MenuCamera* menuCam = nullptr;
    // Off in the game scene; the wiring step gives it the dealership display spot.
    MenuCameraOrbit* orbit = nullptr;
    // The menu camera's overlays, the menu canvas's first children: over the world, under the menu panels.
    std::vector<engine::Image*> fadeMenuCamera;
    // The tour's poses, until the built-in worlds give map 1's.
    std::vector<engine::GameObject*> menuPoses;
    // The pivot moves up, down, left, right, forward and back, in the pivot menu.
    std::vector<engine::Button*> pivotButtons;
    // The button that toggles the pivot menu.
    engine::Button* btnAjustePivot = nullptr;
    // The main menu's quit button and Pix button; the wiring step gives the latter its key.
    MenuSettings* menuSettings = nullptr;
    CopiarPix* copiarPix = nullptr;
};

PresentationScene buildPresentationScene(engine::Scene& scene);
// The pictures of the driving HUD in the content folder.
std::vector<std::string> presentationPictureNames();

// Parts of buildPresentationScene, each building one panel or object group into `p`.
void buildDrivingHud(engine::Scene& scene, PresentationScene& p);
void buildMessageTemplate(engine::Scene& scene, PresentationScene& p);
void buildCameras(engine::Scene& scene, PresentationScene& p);
// The clock and date labels on hudGeral.
void buildClockLabels(PresentationScene& p);
// The map buttons, the version label, the quit button and the Pix button of the main menu.
void buildMainMenuWidgets(PresentationScene& p);
// The map switch's maps, points, icons, lanes, tow points and lamps, from both maps' records; the scene starts
// as map 1's switch leaves it (the hand-over to the freight and tow components is the wiring step's).
void fillMapSwitch(NewMapActivate& newMap, const WorldScene& world);

}  // namespace game
