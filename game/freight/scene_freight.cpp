#include "game/freight/scene_freight.h"

#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;

namespace {

// A trailer job card: cargo name, value and picture on a button (the button's action comes with the jobs).
GameObject* trailerCard(GameObject& parent, const std::string& name) {
    auto* card = widgets::button(parent, name, {0, 0}, {440, 110}, "", colours::card);
    auto& o = card->gameObject();
    widgets::image(o, "ImageCarga", {-150, 0}, {120, 90})->raycastTarget = false;
    widgets::label(o, "Produto", {70, 20}, {280, 40}, "", 26, engine::TextAnchor::MiddleLeft);
    widgets::label(o, "PrecoCarga", {70, -25}, {280, 36}, "", 22, engine::TextAnchor::MiddleLeft,
                   Color(0.55f, 0.90f, 0.55f, 1));
    o.setActive(false);
    return &o;
}

}  // namespace

FreightScene buildFreightScene(engine::Scene& scene, const PresentationScene& records) {
    FreightScene out;
    auto* fretes = out.fretes = scene.createObject("HUDFretes")->addComponent<HUDFretes>();

    // The job menu opens at a job zone during a drive.
    GameObject* canvas = widgets::canvas(scene, "CanvasFretes", 10);
    auto* menu = widgets::panel(*canvas, "MenuReboques", {0, 0}, {520, 860}, colours::panel);
    widgets::translated(*menu, "Titulo", {0, 390}, {480, 50}, {"Fretes", "Freight jobs", "Fletes"}, 32);
    fretes->menuPaiReboque = widgets::list(*menu, "ListaReboques", {0, -30}, {480, 760});
    fretes->cardTrabalho = trailerCard(*menu, "CardReboque");
    canvas->setActive(false);

    // The main menu's job list, opened from the main menu once the jobs can start from it.
    if (records.menuPrincipal) {
        auto* inicial =
            widgets::panel(*records.menuPrincipal, "MenuFretesInicial", {0, 60}, {520, 760}, colours::panel);
        fretes->menuPaiReboqueMenuInicial = widgets::list(*inicial, "ListaReboques", {0, 0}, {480, 720});
        fretes->cardTrabalhoMenuInicial = trailerCard(*inicial, "CardReboqueInicial");
        inicial->setActive(false);
    }
    out.guincho = scene.createObject("Guincho")->addComponent<Guincho>();
    return out;
}

}  // namespace game
