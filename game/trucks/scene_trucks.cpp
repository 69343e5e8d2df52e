#include "game/trucks/scene_trucks.h"

#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;

namespace {

// The card list on the left, the two side panels the dealership fills, and the card template.
void buildPanels(TrucksScene& t, GameObject& canvasMenu) {
    t.menuConcessionaria = widgets::fullPanel(canvasMenu, "MenuConcessionaria", Color(0, 0, 0, 0));
    t.menu1 = widgets::panel(*t.menuConcessionaria, "Menu1", {-760, 0}, {360, 900}, colours::panel);
    t.menu2 = widgets::panel(*t.menuConcessionaria, "Menu2", {760, -380}, {360, 240}, colours::panel);
    t.cards = widgets::list(*t.menu1, "Cards", {0, 0}, {340, 880});
    auto* card = widgets::button(*t.menuConcessionaria, "CardCaminhao", {0, 0}, {320, 180}, "", colours::card);
    widgets::image(card->gameObject(), "TruckImage", {0, 0}, {300, 160})->raycastTarget = false;
    t.cardCaminhao = &card->gameObject();
    t.cardCaminhao->setActive(false);
}

// The selected truck: picture above the side panel, name and price on it (written by SelecaoCarro).
void buildSelectedTruck(TrucksScene& t) {
    t.imgTruck = widgets::image(*t.menuConcessionaria, "ImgTruck", {760, 0}, {320, 180});
    t.imgTruck->raycastTarget = false;
    t.nomeCaminhao = widgets::label(*t.menu2, "NomeCaminhao", {0, 60}, {340, 60}, "Genérico", 30);
    t.precoTXT = widgets::label(*t.menu2, "PrecoCaminhao", {0, 0}, {340, 50}, "Valor Não Configurado", 26,
                                engine::TextAnchor::MiddleCenter, Color(0.55f, 0.90f, 0.55f, 1));
}

}  // namespace

TrucksScene buildTrucksScene(engine::Scene& scene, const PresentationScene& records) {
    TrucksScene t;
    t.selecao = scene.createObject("SelecaoCarro")->addComponent<SelecaoCarro>();
    t.selecao->spawnPosition = scene.createObject("VitrineConcessionaria");
    buildPanels(t, *records.canvasMenu);
    buildSelectedTruck(t);
    t.menuConcessionaria->setActive(false);
    t.btnConcessionaria = widgets::translatedButton(*records.menuPrincipal, "BtnConcessionaria", {800, -360},
                                                    {300, 90}, {"Concessionária", "Dealership", "Concesionario"},
                                                    colours::button);
    return t;
}

}  // namespace game
