#include "game/freight/scene_freight.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehiclePreset.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/Guincho.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/SelecaoReboque.h"
#include "game/freight/TriggerEntregaCarga.h"
#include "game/freight/triggerTrabalho.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Layers.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;

namespace {

// A job card: name, price and picture on a button (its action is bound when the card is made).
GameObject* jobCard(GameObject& parent, const std::string& name) {
    auto* card = widgets::button(parent, name, {0, 0}, {440, 110}, "", colours::card);
    auto& o = card->gameObject();
    widgets::image(o, "ImageCarga", {-150, 0}, {120, 90})->raycastTarget = false;
    widgets::label(o, "Produto", {70, 20}, {280, 40}, "", 26, engine::TextAnchor::MiddleLeft);
    widgets::label(o, "PrecoCarga", {70, -25}, {280, 36}, "", 22, engine::TextAnchor::MiddleLeft,
                   Color(0.55f, 0.90f, 0.55f, 1));
    o.setActive(false);
    return &o;
}

GameObject* page(GameObject& parent, const std::string& name, const widgets::Texts& title) {
    auto* menu = widgets::panel(parent, name, {0, 0}, {520, 860}, colours::panel);
    widgets::translated(*menu, "Titulo", {0, 390}, {480, 50}, title, 32);
    return menu;
}

// The job menu opens at a job zone during a drive: the cargo page for a cargo truck, else the trailer page.
void buildJobMenu(engine::Scene& scene, HUDFretes& f) {
    GameObject* canvas = widgets::canvas(scene, "CanvasFretes", 10);
    f.menuSistemaTrabalho = canvas->getComponent<engine::Canvas>();
    auto* reboques = page(*canvas, "MenuReboques", {"Fretes", "Freight jobs", "Fletes"});
    f.menuReboque = reboques;
    f.menuPaiReboque = widgets::list(*reboques, "ListaReboques", {0, -30}, {480, 760});
    f.cardTrabalho = jobCard(*reboques, "CardReboque");
    auto* cargas = page(*canvas, "MenuCargaSeca", {"Cargas", "Cargo", "Cargas"});
    f.menuCargaSeca = cargas;
    f.menuPai = widgets::list(*cargas, "ListaCargas", {0, -30}, {480, 760});
    f.menuFrete = jobCard(*cargas, "CardCarga");
    cargas->setActive(false);
    auto* abrir = widgets::translatedButton(*canvas, "BtnAbrirFretes", {0, -470}, {300, 70},
                                            {"Ver cargas", "See cargo", "Ver cargas"}, colours::button);
    widgets::bindShow(*abrir, *cargas, true);
    widgets::bindShow(*abrir, *reboques, false);
    f.btnAbrirFretes = &abrir->gameObject();
    abrir->gameObject().setActive(false);
    canvas->setActive(false);
}

// The main menu's job list: trailer and cargo cards, and the buttons that browse the trailers.
void buildMainMenuList(GameObject& menuPrincipal, HUDFretes& f, SelecaoReboque& selecao) {
    auto* inicial = widgets::panel(menuPrincipal, "MenuFretesInicial", {0, 60}, {1000, 760}, colours::panel);
    f.menuPaiReboqueMenuInicial = widgets::list(*inicial, "ListaReboques", {-250, 40}, {480, 640});
    f.menuPaiCargaSecaMenuInicial = widgets::list(*inicial, "ListaCargas", {250, 40}, {480, 640});
    f.cardTrabalhoMenuInicial = jobCard(*inicial, "CardReboqueInicial");
    engine::Ref<SelecaoReboque> ref(&selecao);
    auto* anterior = widgets::button(*inicial, "BtnReboqueAnterior", {-120, -330}, {200, 70}, "<", colours::button);
    anterior->onClick.addPersistentListener([ref] {
        if (ref) ref->PreviousVehicle();
    });
    auto* proximo = widgets::button(*inicial, "BtnProximoReboque", {120, -330}, {200, 70}, ">", colours::button);
    proximo->onClick.addPersistentListener([ref] {
        if (ref) ref->NextVehicle();
    });
    inicial->setActive(false);
}

// On the driving HUD: the destination's name at the top, and the deliver button (hidden until a vehicle is in a
// delivery zone) with the second delivery control as its child, so neither can pay away from a delivery point.
engine::Button* buildDrivingHudParts(GameObject& hudGeral, HUDFretes& f) {
    // Under the reload and tow buttons, and above the coupling button: the places the driving HUD leaves free.
    f.destinoText = widgets::label(hudGeral, "DestinoText", {}, {520, 50}, "", 34);
    widgets::pin(*f.destinoText, {0.5f, 1}, {0, -100});
    auto* entrega = widgets::translatedButton(hudGeral, "BtnEntrega", {}, {300, 80},
                                              {"Entregar carga", "Deliver cargo", "Entregar carga"},
                                              Color(0.20f, 0.60f, 0.30f, 1));
    widgets::pin(*entrega, {0.5f, 0}, {0, 140});
    auto* concluir = widgets::translatedButton(entrega->gameObject(), "BtnConcluirFrete", {-250, 0}, {180, 60},
                                               {"Concluir", "Finish", "Concluir"}, colours::button);
    engine::Ref<HUDFretes> ref(&f);
    concluir->onClick.addPersistentListener([ref] {
        if (ref) ref->entregarCarga();
    });
    entrega->gameObject().setActive(false);
    return entrega;
}

// The delivery icon: a flat marker on the minimap's layer, hidden until a job places it.
GameObject* deliveryIcon(engine::Scene& scene) {
    GameObject* icon = scene.createObject("IconeEntrega");
    icon->setLayer(kMinimapLayer);
    icon->addComponent<engine::MeshFilter>(engine::MeshShapes::box({12, 0.2f, 12}));
    auto material = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kStandard), "IconeEntrega");
    material->color = Color(0.95f, 0.75f, 0.10f, 1);
    icon->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    icon->setActive(false);
    return icon;
}

}  // namespace

FreightScene buildFreightScene(engine::Scene& scene, const PresentationScene& records) {
    FreightScene out;
    auto* fretes = out.fretes = scene.createObject("HUDFretes")->addComponent<HUDFretes>();
    buildJobMenu(scene, *fretes);
    auto* selecao = out.selecaoReboque = scene.createObject("SelecaoReboque")->addComponent<SelecaoReboque>();
    selecao->hudF = fretes;
    selecao->vehicleType = engine::VehiclePreset::semiTrailer();
    fretes->selecaoReboque = selecao;
    if (records.menuPrincipal) buildMainMenuList(*records.menuPrincipal, *fretes, *selecao);
    if (records.hudGame && records.hudGame->hudGeral)
        out.btnEntrega = buildDrivingHudParts(*records.hudGame->hudGeral, *fretes);
    fretes->iconeEntrega = deliveryIcon(scene);
    out.gps = scene.createObject("GPSFretes")->addComponent<ExemploGPS>();
    fretes->gps = out.gps;
    out.guincho = scene.createObject("Guincho")->addComponent<Guincho>();
    return out;
}

MapFreight attachFreightToMap(const FreightScene& freight, const MapRecord& map) {
    MapFreight out;
    for (const JobZoneRecord& z : map.jobZones) {
        if (!z.zone) continue;
        auto* zone = z.zone->addComponent<triggerTrabalho>();
        zone->menuFretes = freight.fretes;
        out.jobZones.push_back(zone);
    }
    for (GameObject* point : map.deliveryPoints) {
        if (!point) continue;
        auto* zone = point->addComponent<TriggerEntregaCarga>();
        zone->hudF = freight.fretes;
        zone->btnEntrega = freight.btnEntrega;
        out.deliveryZones.push_back(zone);
    }
    return out;
}

}  // namespace game
