// The HUD clock and date labels, and the main menu's map buttons, version label, quit button and Pix button.
// Positions are canvas units from the centre of a 1920 x 1080 screen.
#include "engine/ui/Button.h"
#include "game/presentation/CopiarPix.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/MenuSettings.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/SceneWidgets.h"
#include "game/presentation/VersionApp.h"
#include "game/presentation/scene_presentation.h"

namespace game {

using engine::GameObject;
namespace colours = widgets::colours;

// Blank until the weather system runs the clock; the dynamic sky is off by default.
void buildClockLabels(PresentationScene& p) {
    HUDGame& hud = *p.hudGame;
    GameObject& canvas = *hud.hudGeral;
    // At the top left beside the fuel bar, the place the driving HUD leaves them.
    hud.HoraseMinutos = widgets::label(canvas, "HoraseMinutos", {}, {200, 56}, "", 44);
    widgets::pin(*hud.HoraseMinutos, {0, 1}, {495, -20});
    hud.data = widgets::label(canvas, "Data", {}, {200, 36}, "", 28);
    widgets::pin(*hud.data, {0, 1}, {495, -80});
    for (engine::Text* t : {hud.HoraseMinutos.get(), hud.data.get()}) t->raycastTarget = false;
}

// The left column of the main menu, under the player's card.
void buildMainMenuWidgets(PresentationScene& p) {
    GameObject& menu = *p.menuPrincipal;
    NewMapActivate& map = *p.newMap;
    engine::Button* map1 = widgets::button(menu, "BtnMapa1", {-800, 180}, {300, 80}, "Mapa 1", colours::button);
    map1->onClick.addListener(map, [&map] { map.ativarMap1(); });
    engine::Button* map2 = widgets::button(menu, "BtnMapa2", {-800, 85}, {300, 80}, "Mapa 2", colours::button);
    map2->onClick.addListener(map, [&map] { map.ativarMap2(); });

    GameObject* pix = &widgets::button(menu, "BtnCopiarPix", {-800, -40}, {300, 80}, "Copiar Pix", colours::card)
                           ->gameObject();
    p.copiarPix = pix->addComponent<CopiarPix>();
    p.copiarPix->copiarPix = pix->getComponent<engine::Button>();

    engine::Button* sair = widgets::button(menu, "BtnSair", {-800, -250}, {300, 80}, "Sair", colours::remove);
    p.menuSettings = menu.addComponent<MenuSettings>();
    p.menuSettings->quitGame = sair;

    auto* version = menu.addComponent<VersionApp>();
    version->txtVersion = widgets::label(menu, "TxtVersao", {-800, -505}, {300, 40}, "", 24,
                                         engine::TextAnchor::MiddleLeft);
}

}  // namespace game
