#include "game/presentation/scene_presentation.h"

#include "engine/render/Camera.h"

#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/Layers.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/SceneWidgets.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"

namespace game {

using engine::Color;

PresentationScene buildPresentationScene(engine::Scene& scene) {
    PresentationScene p;
    engine::GameObject* records = scene.createObject("HUD");
    p.hudGame = records->addComponent<HUDGame>();
    p.hudMenu = records->addComponent<HudMenu>();
    p.newMap = scene.createObject("NewMapActivate")->addComponent<NewMapActivate>();
    p.updateHud = scene.createObject("UpdateHud")->addComponent<UpdateHud>();
    p.mainCamera = scene.createObject("Main Camera");
    p.mainCamera->setTag("MainCamera");
    // The driving, menu and orbit views are this one camera's; the minimap layer is not for it.
    p.mainCamera->addComponent<engine::Camera>()->cullingMask = kWorldCullingMask;
    p.menuCam = p.mainCamera->addComponent<MenuCamera>();
    p.cam = p.mainCamera->addComponent<camera>();
    p.cam->setEnabled(false);

    // The menu canvas opens when the loading screen closes; its panels are chosen by the start-up routing.
    p.canvasMenu = widgets::canvas(scene, "CanvasMenu", 0);
    p.canvasMenu->setActive(false);
    p.menuPrincipal = widgets::fullPanel(*p.canvasMenu, "MenuPrincipal", Color(0.10f, 0.16f, 0.24f, 1));
    p.createProfile = widgets::fullPanel(*p.canvasMenu, "CreateProfile", Color(0.12f, 0.18f, 0.26f, 1));
    p.languageMenu = widgets::panel(*p.canvasMenu, "LanguageMenu", {0, 0}, {900, 420}, Color(0.05f, 0.08f, 0.12f, 0.96f));
    // The language chooser opens over the profile form, which must wait until a language is picked.
    widgets::blockPointer(*p.languageMenu);
    for (engine::GameObject* panel : {p.menuPrincipal, p.createProfile, p.languageMenu}) panel->setActive(false);

    // Shown from the first frame, so nothing else shows before the slideshow starts.
    p.loading = widgets::canvas(scene, "Loading", 50);
    widgets::fullPanel(*p.loading, "Fundo", Color(0, 0, 0, 1));

    p.hudGame->loading = p.loading;
    p.hudGame->menuPrincipal = p.menuPrincipal;
    p.hudMenu->canvasMenu = p.canvasMenu;
    p.hudMenu->menuPrincipal = p.menuPrincipal;
    p.hudMenu->createProfile = p.createProfile;
    p.hudMenu->languageMenu = p.languageMenu;
    return p;
}

}  // namespace game
