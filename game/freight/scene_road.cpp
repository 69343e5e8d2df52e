// Positions are canvas units from the centre of a 1920 x 1080 screen.
#include "game/freight/scene_road.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/freight/FuelHud.h"
#include "game/freight/Guincho.h"
#include "game/freight/HudGuincho.h"
#include "game/freight/WithoutFuelPopUp.h"
#include "game/presentation/SceneWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;

namespace {

// Each clip name serves twice, in the menu's library lookup and in roadSoundNames, so a renamed
// clip is changed only here.
constexpr const char* kPumpLoop = "FuelPumpLoop";
constexpr const char* kPumpStop = "FuelPumpStop";
// The tow: a base fee in reais and reais per metre to the nearest tow point.
constexpr float kTaxaBase = 100;
// With the base fee, a tow point 400 metres away comes to 100 + 400 * 0.5 = 300 reais.
constexpr float kValorMetro = 0.5f;

const Color kFuelColour(0.95f, 0.70f, 0.15f, 1);
const Color kMuted(0.75f, 0.80f, 0.88f, 1);

// The template carries its own canvas because its copies stand at the top level, with no parent
// canvas to draw them. The reference resolution matches the units in which the positions here are
// given.
GameObject* templateCanvas(engine::Scene& scene, const std::string& name, GameObject& holder, int sortOrder) {
    GameObject* g = scene.createObject(name, &holder);
    auto* c = g->addComponent<engine::Canvas>();
    c->sortOrder = sortOrder;
    c->referenceResolution = {1920, 1080};
    return g;
}

// Gives null when the engine has no content library, so the scene is still built, only without
// that clip.
engine::AudioClipPtr sound(engine::Scene& scene, const char* name) {
    const auto* library = scene.engine().service<engine::ContentLibrary>();
    return library ? library->sound(name) : nullptr;
}

// The tank readout both panels show: litres in the tank, the fill bar, and the litres missing.
void tankReadout(GameObject& panel, FuelHud& hud) {
    // Runs once per panel, so hud.fuel and hud.capacity each end up with two labels: the turn-off
    // panel's first, then the refuel panel's. Whoever writes the readout has to set both; the
    // texts start empty.
    hud.fuel.push_back(widgets::label(panel, "TxtCombustivel", {-150, 60}, {260, 70}, "", 56));
    // The bar's background is only decoration; as a raycast target it would take presses meant for
    // the menu behind it.
    widgets::panel(panel, "FundoTanque", {60, 60}, {220, 36}, Color(0, 0, 0, 0.6f))
        ->getComponent<engine::Image>()->raycastTarget = false;
    hud.capacity.push_back(widgets::label(panel, "TxtFalta", {60, 10}, {220, 40}, "", 26,
                                          engine::TextAnchor::MiddleCenter, kMuted));
}

// Builds the menu's two states over each other, with the same position and size and a fully
// transparent background, so they are meant to be shown one at a time. The turn-off panel is the
// one left active.
void buildRefuelPanels(GameObject& box, FuelHud& hud) {
    GameObject* off = widgets::panel(box, "PanelTurnOff", {0, -40}, {700, 300}, Color(0, 0, 0, 0));
    widgets::label(*off, "TxtDesligue", {0, 80}, {660, 80}, "Desligue o caminhão para abastecer", 34);
    tankReadout(*off, hud);
    hud.turnOffTruck = widgets::button(*off, "BtnDesligar", {0, -100}, {320, 80}, "DESLIGAR", colours::remove);
    hud.panelTurnOff = off;

    GameObject* refuel = widgets::panel(box, "PanelRefuel", {0, -40}, {700, 300}, Color(0, 0, 0, 0));
    tankReadout(*refuel, hud);
    // Made after the readout so that it draws over the bar's background. At 212 x 28 on a 220 x 36
    // background with the same centre, it leaves a border of 4 units on each side.
    auto* fill = widgets::image(*refuel, "FuelFill", {60, 60}, {212, 28});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    // Lets the picture stretch over the whole bar; keeping its proportions would shorten the bar
    // and make the filled share misleading.
    fill->preserveAspect = false;
    fill->color = kFuelColour;
    fill->raycastTarget = false;
    hud.fuelFill = fill;
    widgets::label(*refuel, "TxtGasto", {-150, -20}, {260, 40}, "Gasto", 26, engine::TextAnchor::MiddleCenter, kMuted);
    hud.price = widgets::label(*refuel, "TxtPreco", {-150, -60}, {260, 50}, "", 34);
    hud.btnRefuel = widgets::button(*refuel, "BtnAbastecer", {150, -60}, {300, 90}, "SEGURE PARA ABASTECER",
                                    colours::button);
    // The caption asks for a hold, so the button needs press and release events besides its click.
    hud.btnRefuel->gameObject().addComponent<engine::EventTrigger>();
    refuel->setActive(false);
    hud.panelRefuel = refuel;
}

// Returns the menu and also stores its FuelHud in `out`. The menu itself is left active; only the
// holder hides it.
GameObject* buildRefuelMenu(engine::Scene& scene, GameObject& holder, RoadScene& out) {
    GameObject* menu = templateCanvas(scene, "MenuGasolina", holder, 40);
    auto* hud = out.fuelHud = menu->addComponent<FuelHud>();
    // Pressing anywhere on the menu pumps as well (FuelHud binds it per copy).
    menu->addComponent<engine::EventTrigger>();
    GameObject* box = widgets::panel(*menu, "Caixa", {0, -120}, {760, 440}, colours::panel);
    widgets::label(*box, "Titulo", {0, 175}, {600, 60}, "Posto de combustível", 38);
    // The button's right edge is at 330 + 35 = 365, inside the box's half width of 380.
    hud->closeMenu = widgets::button(*box, "BtnFechar", {330, 175}, {70, 70}, "X", colours::remove);
    buildRefuelPanels(*box, *hud);
    // The source sits on the menu object itself, so each copy of the template plays through its
    // own.
    auto* source = menu->addComponent<engine::AudioSource>();
    hud->audioSource = source;
    hud->fuelingLoop = sound(scene, kPumpLoop);
    hud->fuelingStop = sound(scene, kPumpStop);
    return menu;
}

// A panel for the driving HUD canvas (the wiring moves it there), above the tow pop-ups it opens, which are
// later children and so drawn over it.
void buildWithoutFuel(GameObject& holder, RoadScene& out) {
    // Spans y 130 to 410, while the tow pop-up spans -290 to 130, so the two meet at 130 without
    // covering each other.
    GameObject* popup = widgets::panel(holder, "WithoutFuelPopUp", {0, 270}, {820, 280}, colours::panel);
    widgets::label(*popup, "TxtSemCombustivel", {0, 95}, {760, 64}, "Sem combustível!", 44,
                   engine::TextAnchor::MiddleCenter, kFuelColour);
    widgets::label(*popup, "TxtEscolha", {0, 35}, {760, 50}, "Chame o guincho ou assista a um anúncio", 28);
    auto* w = out.withoutFuel = popup->addComponent<WithoutFuelPopUp>();
    w->btnGuincho = widgets::button(*popup, "BtnGuincho", {-190, -70}, {340, 90}, "GUINCHO", colours::button);
    w->btnRefuelAds = widgets::button(*popup, "BtnRefuelAds", {190, -70}, {340, 90}, "+10 LITROS (ANÚNCIO)",
                                      colours::button);
    // Hidden by its own flag, since moving it out of the inactive holder would otherwise make it
    // show at once.
    popup->setActive(false);
    out.withoutfuelPopUp = popup;
}

// A panel for the driving HUD canvas, below the out-of-fuel pop-up and above the drive controls.
GameObject* buildTowTemplate(GameObject& holder) {
    // Left active, unlike the out-of-fuel pop-up, because this one is copied and a copy takes over
    // the active flag.
    GameObject* popup = widgets::panel(holder, "PopUpGuincho", {0, -80}, {760, 420}, colours::panel);
    auto* view = popup->addComponent<HudGuincho>();
    widgets::label(*popup, "Titulo", {0, 160}, {600, 60}, "Guincho", 40);
    widgets::label(*popup, "TxtDestino", {0, 95}, {700, 44}, "Até o ponto de guincho mais próximo", 26,
                   engine::TextAnchor::MiddleCenter, kMuted);
    view->txtPreco = widgets::label(*popup, "TxtPreco", {0, 30}, {700, 70}, "", 52);
    view->btnPagarGuincho = widgets::button(*popup, "BtnPagarGuincho", {-180, -90}, {320, 90}, "PAGAR",
                                            colours::button);
    view->btnAdsGuincho = widgets::button(*popup, "BtnAdsGuincho", {180, -90}, {320, 90}, "GRÁTIS (ANÚNCIO)",
                                          colours::button);
    view->btnFechar = widgets::button(*popup, "BtnFechar", {330, 160}, {70, 70}, "X", colours::remove);
    // Spans y -200 to -140, just under the buttons, whose lower edge is at -135, and inside the
    // pop-up's own edge at -210.
    GameObject* loading = widgets::panel(*popup, "Loading", {0, -170}, {700, 60}, Color(0, 0, 0, 0.6f));
    widgets::label(*loading, "Text", {0, 0}, {680, 56}, "Guincho a caminho...", 30);
    loading->setActive(false);
    view->loading = loading;
    return popup;
}

}  // namespace

std::vector<std::string> roadSoundNames() { return {kPumpLoop, kPumpStop}; }

RoadScene buildRoadScene(engine::Scene& scene, const FreightScene& freight) {
    RoadScene out;
    GameObject* holder = scene.createObject("ModelosEstrada");
    // Switched off before the templates are made under it, so none of them becomes active in the
    // scene while being built.
    holder->setActive(false);
    // Also fills out.fuelHud, so `out` has to exist before this call.
    out.menuGasolina = buildRefuelMenu(scene, *holder, out);
    out.popUpGuincho = buildTowTemplate(*holder);
    buildWithoutFuel(*holder, out);
    // Without a tow service in the freight part the prices are skipped and the rest of the scene
    // is still returned.
    if (Guincho* g = freight.guincho) {
        g->taxaBase = kTaxaBase;
        g->valorMetro = kValorMetro;
    }
    return out;
}

}  // namespace game
