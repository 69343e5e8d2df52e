#include "game/presentation/scene_presentation.h"

#include "engine/ui/RectTransform.h"

#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/HudMenuMods.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/SceneWidgets.h"
#include "game/presentation/UpdateHud.h"

namespace game {

using engine::Color;

PresentationScene buildPresentationScene(engine::Scene& scene) {
    PresentationScene p;
    engine::GameObject* records = scene.createObject("HUD");
    p.hudGame = records->addComponent<HUDGame>();
    p.hudMenu = records->addComponent<HudMenu>();
    records->addComponent<HudMenuMods>();
    p.newMap = scene.createObject("NewMapActivate")->addComponent<NewMapActivate>();
    p.hudGame->newMap = p.newMap;
    p.updateHud = scene.createObject("UpdateHud")->addComponent<UpdateHud>();
    p.updateHud->hud = p.hudGame;

    // The menu canvas opens when the loading screen closes; its panels are chosen by the start-up routing.
    p.canvasMenu = widgets::canvas(scene, "CanvasMenu", 0);
    p.canvasMenu->setActive(false);
    // The menu camera's overlays, first on the menu canvas: over the world, under the panels. Two black bars at
    // the top and bottom of the screen, faded in while the camera holds a pose.
    for (float edge : {0.0f, 1.0f}) {
        auto* bar = widgets::image(*p.canvasMenu, edge == 0 ? "FaixaBaixo" : "FaixaCima", {0, 0}, {0, 130});
        auto* rect = bar->getComponent<engine::RectTransform>();
        rect->place({0.5f, edge}, {0, 0}, {0, 130});
        rect->anchorMin.x = 0;
        rect->anchorMax.x = 1;
        bar->preserveAspect = false;
        bar->color = Color(0, 0, 0, 0);
        bar->raycastTarget = false;
        p.fadeMenuCamera.push_back(bar);
    }
    // See-through, so the menu camera's view of the world shows behind it.
    p.menuPrincipal = widgets::fullPanel(*p.canvasMenu, "MenuPrincipal", Color(0.10f, 0.16f, 0.24f, 0.45f));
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

    buildDrivingHud(scene, p);
    buildMessageTemplate(scene, p);
    buildCameras(scene, p);
    buildClockLabels(p);
    buildMainMenuWidgets(p);
    return p;
}

std::vector<std::string> presentationPictureNames() {
    return {"handbrake_off", "handbrake_on", "ignition_off", "ignition_on"};
}

}  // namespace game
