/*
 * Builds the workshop's controller object and its hidden menu, and returns the pointers other
 * parts need. The controller, the placement script and the camera sit on one object and are linked
 * first; the builder functions then fill the controller's fields with the catalogues, card
 * templates, lists, sliders and buttons they make. The tables of rims and accessories feed both
 * the catalogues and the name lists, so the two agree. Within the menu the order counts: the tab
 * buttons need the placement menu to exist already.
 */
#include "game/workshop/scene_workshop.h"

#include <iterator>
#include <memory>

#include "engine/assets/ContentLibrary.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/mods/scene_mods.h"
#include "game/presentation/SceneWidgets.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/CamOficina.h"
#include "game/workshop/ConfigAcessorio.h"
#include "game/workshop/MoveScaleRotateItems.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colours = widgets::colours;

namespace {

// The rims' object names are their keys in the trucks' save files: never rename one.
constexpr const char* kRodas[] = {"AroCromado", "AroEsportivo", "AroDourado", "AroAzul"};
// One accessory of the catalogue. The model's name finds the template and is also handed to its
// ConfigAcessorio; the picture's name finds the image for the card.
struct Acessorio {
    const char* modelo;  // also the save key
    const char* imagem;
};
// The order of the rows is the order of `listaAcessorios`. A new row also reaches
// workshopModelNames and workshopPictureNames without further changes.
constexpr Acessorio kAcessorios[] = {{"BuzinaTeto", "acessorio_buzina"},
                                     {"Quebrasol", "acessorio_quebrasol"},
                                     {"QuebraMato", "acessorio_quebramato"},
                                     {"Sinalizador", "acessorio_sinalizador"},
                                     {"Retrovisores", "acessorio_retrovisores"}};
constexpr const char* kAroCard = "aro_card";
constexpr int kCanvasOrder = 11;

const Color kFundo(0.08f, 0.12f, 0.18f, 0.92f);
const Color kTecla(0.18f, 0.24f, 0.34f, 1);

// Gives null when the engine has no ContentLibrary service, so the menu can still be built, with
// cards that have no picture.
std::shared_ptr<engine::Sprite> picture(engine::Scene& scene, const char* name) {
    auto* library = scene.engine().service<engine::ContentLibrary>();
    return library ? library->picture(name) : nullptr;
}

// The catalogues: rims shared by front and rear, accessories with their card pictures.
void buildCatalogues(engine::Scene& scene, AcessoriosOficina& o) {
    // A rim whose template is not found is left out of both lists at once, so an index means the
    // same rim at the front and at the rear.
    for (const char* name : kRodas)
        if (GameObject* rim = builtInTemplate(scene, name)) {
            o.rodaFrente.emplace_back(rim);
            o.rodaTraseira.emplace_back(rim);
        }
    for (const Acessorio& a : kAcessorios)
        if (GameObject* t = builtInTemplate(scene, a.modelo)) {
            // The component goes on the template itself, which thus carries its own card picture
            // and save key.
            auto* config = t->addComponent<ConfigAcessorio>();
            config->imgObj = picture(scene, a.imagem);
            config->nameobj = a.modelo;
            o.listaAcessorios.emplace_back(t);
        }
}

// The card templates stay active (their copies keep the flag) under a hidden holder, outside every list.
void buildCardTemplates(engine::Scene& scene, GameObject& menu, AcessoriosOficina& o) {
    GameObject* modelos = widgets::panel(menu, "ModelosCartoes", {0, 0}, {10, 10}, Color(0, 0, 0, 0));
    auto* roda = widgets::button(*modelos, "CardRoda", {0, 0}, {130, 130}, "", colours::card);
    roda->image()->setSprite(picture(scene, kAroCard));
    roda->image()->color = Color::white();
    o.cardRoda = &roda->gameObject();

    auto* card = widgets::button(*modelos, "CardAcessorio", {0, 0}, {150, 180}, "", colours::card);
    // The picture and the title lie over the card's button; as they are no raycast targets, a
    // press on them reaches the button.
    widgets::image(card->gameObject(), "ImgCard", {0, 20}, {130, 130})->raycastTarget = false;
    widgets::label(card->gameObject(), "Title", {0, -72}, {150, 34}, "", 20)->raycastTarget = false;
    o.cardAcessorios = &card->gameObject();

    GameObject* instalado = widgets::panel(*modelos, "CardAcessorioInstalado", {0, 0}, {780, 64}, colours::card);
    widgets::label(*instalado, "Title", {-170, 0}, {400, 60}, "", 26, engine::TextAnchor::MiddleLeft);
    widgets::button(*instalado, "BtnEditar", {130, 0}, {170, 52}, "Editar", colours::button);
    widgets::button(*instalado, "BtnRemover", {300, 0}, {150, 52}, "Remover", colours::remove);
    o.cardAcessorioInstalado = instalado;
    modelos->setActive(false);
}

// A transparent page for the menu. Moved 60 down in the 820 high menu, it spans 290 to -410 and
// leaves the strip above it to the tab buttons, which lie between 330 and 390.
GameObject* tab(GameObject& menu, const std::string& name) {
    return widgets::panel(menu, name, {0, -60}, {840, 700}, Color(0, 0, 0, 0));
}

// A slider with its caption on the left, `at` being the middle of the row. For x = 0 the caption
// spans -400 to -180 and the slider -170 to 390, so both fit the 840 wide page.
engine::Slider* slider(GameObject& parent, const std::string& name, const std::string& caption, Vec2 at, float lo,
                       float hi, float value) {
    widgets::label(parent, name + "Texto", {at.x - 290, at.y}, {220, 40}, caption, 24, engine::TextAnchor::MiddleLeft);
    return widgets::slider(parent, name, {at.x + 110, at.y}, {560, 36}, lo, hi, value);
}

// The track sliders hold half the track (metres from the truck's middle to each wheel's controller).
void buildRims(GameObject& painel, AcessoriosOficina& o) {
    // Both sliders start at 1.1, the middle of their range, which is a full track of 2.2 m; the
    // ends, 0.8 and 1.4, give 1.6 m and 2.8 m.
    widgets::label(painel, "TituloFrente", {0, 320}, {800, 40}, "Rodas dianteiras", 28);
    o.menuPaiRoda = widgets::list(painel, "ListaRodasFrente", {0, 225}, {800, 146},
                                  engine::LayoutGroup::Axis::Horizontal);
    widgets::label(painel, "TituloTras", {0, 120}, {800, 40}, "Rodas traseiras", 28);
    o.menuPaiRodaTraseira = widgets::list(painel, "ListaRodasTras", {0, 25}, {800, 146},
                                          engine::LayoutGroup::Axis::Horizontal);
    o.sliderPosicaoRodaF = slider(painel, "SliderPosicaoRodaF", "Bitola dianteira", {0, -90}, 0.8f, 1.4f, 1.1f);
    o.sliderPosicaoRodaT = slider(painel, "SliderPosicaoRodaT", "Bitola traseira", {0, -160}, 0.8f, 1.4f, 1.1f);
}

// The controller gets the whole page as `menuAcessorios`, and the two lists inside it as the
// parents for the cards. The installed list ends at -115 - 165 = -280 on the page, which is -340
// in the menu, 15 above the save button's place.
void buildAccessories(GameObject& painel, AcessoriosOficina& o) {
    o.menuAcessorios = &painel;
    widgets::label(painel, "TituloCatalogo", {0, 320}, {800, 40}, "Acessórios", 28);
    o.menuPaiAcessorios = widgets::list(painel, "ListaAcessorios", {0, 200}, {800, 196},
                                        engine::LayoutGroup::Axis::Horizontal);
    widgets::label(painel, "TituloInstalados", {0, 75}, {800, 40}, "Instalados", 28);
    o.menuPaiAcessoriosInstalados = widgets::list(painel, "ListaInstalados", {0, -115}, {800, 330});
}

// Returns only the button; whoever needs the EventTrigger added here must fetch it from the
// button's object.
engine::Button* holdButton(GameObject& parent, const char* name, const char* text, Vec2 at) {
    auto* b = widgets::button(parent, name, at, {120, 76}, text, kTecla);
    b->gameObject().addComponent<engine::EventTrigger>();
    return b;
}

// The base carries the Joystick and takes the touches; the knob is only the part it moves. The
// knob is therefore no raycast target, or it would take the touch that starts on the middle of the
// base. Relies on widgets::panel giving its object an Image and a RectTransform.
engine::Joystick* joystick(GameObject& parent, const char* name, Vec2 at) {
    GameObject* base = widgets::panel(parent, name, at, {180, 180}, Color(1, 1, 1, 0.15f));
    GameObject* knob = widgets::panel(*base, "Handle", {0, 0}, {75, 75}, Color(1, 1, 1, 0.55f));
    knob->getComponent<engine::Image>()->raycastTarget = false;
    auto* j = base->addComponent<engine::Joystick>();
    j->handle = knob->getComponent<engine::RectTransform>();
    return j;
}

// Moves on the left (up and down, fore and aft, sideways: the truck's axes), turns on the right; the scale
// sliders, the joysticks, and apply and cancel below them.
void buildPlacement(GameObject& menu, AcessoriosOficina& o, MoveScaleRotateItems& m, CamOficina& c) {
    // Same size and place as a tab page, but not one of the tabs: it is handed to the controller
    // as `menuMovement` and no tab button shows it.
    GameObject* p = tab(menu, "MenuMovimento");
    o.menuMovement = p;
    widgets::label(*p, "TituloMover", {-220, 330}, {380, 40}, "Mover", 28);
    m.btnCima = holdButton(*p, "BtnCima", "Cima", {-350, 270});
    m.btnBaixo = holdButton(*p, "BtnBaixo", "Baixo", {-350, 180});
    m.btnEsquerda = holdButton(*p, "BtnEsquerda", "Esq.", {-90, 270});
    m.btnDireita = holdButton(*p, "BtnDireita", "Dir.", {-90, 180});
    m.btnFrente = holdButton(*p, "BtnFrente", "Frente", {-220, 270});
    m.btnTras = holdButton(*p, "BtnTras", "Trás", {-220, 180});
    widgets::label(*p, "TituloGirar", {220, 330}, {380, 40}, "Girar", 28);
    m.btnRotacaoXMais = holdButton(*p, "BtnRotacaoXMais", "X+", {90, 270});
    m.btnRotacaoXMenos = holdButton(*p, "BtnRotacaoXMenos", "X-", {90, 180});
    m.btnRotacaoYMais = holdButton(*p, "BtnRotacaoYMais", "Y+", {220, 270});
    m.btnRotacaoYMenos = holdButton(*p, "BtnRotacaoYMenos", "Y-", {220, 180});
    m.btnRotacaoZMais = holdButton(*p, "BtnRotacaoZMais", "Z+", {350, 270});
    m.btnRotacaoZMenos = holdButton(*p, "BtnRotacaoZMenos", "Z-", {350, 180});
    // All four scales start at 1, the unchanged size, and stop at 0.1, so no slider can bring an
    // item down to zero. The overall scale ends at 3, those of the single axes at 5.
    m.sliderEscalaGlobal = slider(*p, "SliderEscalaGlobal", "Escala", {0, 90}, 0.1f, 3, 1);
    m.sliderEscalaX = slider(*p, "SliderEscalaX", "Escala X", {0, 30}, 0.1f, 5, 1);
    m.sliderEscalaY = slider(*p, "SliderEscalaY", "Escala Y", {0, -30}, 0.1f, 5, 1);
    m.sliderEscalaZ = slider(*p, "SliderEscalaZ", "Escala Z", {0, -90}, 0.1f, 5, 1);
    // The joysticks go to the camera; the item itself is moved by the buttons and sliders given to
    // `m`.
    c.moveJoystick = joystick(*p, "JoystickMover", {-280, -205});
    c.lookJoystick = joystick(*p, "JoystickOlhar", {280, -205});
    o.aplicar = widgets::button(*p, "BtnAplicar", {0, -190}, {200, 70}, "Aplicar", Color(0.15f, 0.6f, 0.3f, 1));
    o.cancelar = widgets::button(*p, "BtnCancelar", {0, -275}, {200, 70}, "Cancelar", colours::remove);
    p->setActive(false);
}

// Each tab button shows its panel and hides the others, and the placement menu: a placement whose menu goes is
// cancelled by the workshop controller.
void buildTabs(GameObject& menu, const std::vector<std::pair<const char*, GameObject*>>& tabs, GameObject& placement) {
    // Buttons 190 wide at steps of 200 leave gaps of 10; four of them stand at -300, -100, 100 and
    // 300, which is centred.
    float x = -300;
    for (const auto& [text, panel] : tabs) {
        auto* b = widgets::button(menu, std::string("Aba") + panel->name(), {x, 360}, {190, 60}, text, colours::button);
        widgets::bindShow(*b, placement, false);
        // Each button gets one binding per page, true only for its own. With four pages, a press
        // on the third shows that one and hides the other three, whichever was open before.
        for (const auto& [other, otherPanel] : tabs) widgets::bindShow(*b, *otherPanel, otherPanel == panel);
        x += 200;
    }
}

}  // namespace

// Rims first, then accessories, read from the tables that buildCatalogues uses.
std::vector<std::string> workshopModelNames() {
    std::vector<std::string> out(std::begin(kRodas), std::end(kRodas));
    for (const Acessorio& a : kAcessorios) out.emplace_back(a.modelo);
    return out;
}

// The rims share a single card picture, so it is listed once, ahead of one picture for each
// accessory.
std::vector<std::string> workshopPictureNames() {
    std::vector<std::string> out{kAroCard};
    for (const Acessorio& a : kAcessorios) out.emplace_back(a.imagem);
    return out;
}

WorkshopScene buildWorkshopScene(engine::Scene& scene) {
    WorkshopScene w;
    GameObject* host = scene.createObject("Oficina");
    w.oficina = host->addComponent<AcessoriosOficina>();
    w.move = host->addComponent<MoveScaleRotateItems>();
    w.camOf = host->addComponent<CamOficina>();
    w.camOf->movement = w.move;
    // The camera starts switched off.
    w.camOf->setEnabled(false);
    w.oficina->moveScript = w.move;
    w.oficina->camOf = w.camOf;
    buildCatalogues(scene, *w.oficina);

    // On the left, over the doors and steering arrows: the truck stays in view and the pedals stay free. Its canvas
    // lies above the driving HUD's (10), or the HUD's controls would show through the menu and take its presses,
    // and below the settings and lobby canvases (20 and over).
    GameObject* canvas = widgets::canvas(scene, "CanvasOficina", kCanvasOrder);
    w.oficinaMenu = widgets::panel(*canvas, "MenuOficina", {-525, -60}, {860, 820}, kFundo);
    buildCardTemplates(scene, *w.oficinaMenu, *w.oficina);
    GameObject* rodas = tab(*w.oficinaMenu, "PainelRodas");
    buildRims(*rodas, *w.oficina);
    GameObject* acessorios = tab(*w.oficinaMenu, "PainelAcessorios");
    buildAccessories(*acessorios, *w.oficina);
    w.painelAjustes = tab(*w.oficinaMenu, "PainelAjustes");
    w.painelPintura = tab(*w.oficinaMenu, "PainelPintura");
    // The save button's place and size, at the bottom right, under every page's content.
    w.lugarSalvar = widgets::panel(*w.oficinaMenu, "LugarSalvar", {290, -380}, {260, 50}, Color(0, 0, 0, 0));
    // Has to run before buildTabs, which dereferences the `menuMovement` set here.
    buildPlacement(*w.oficinaMenu, *w.oficina, *w.move, *w.camOf);
    buildTabs(*w.oficinaMenu, {{"Rodas", rodas}, {"Acessórios", acessorios}, {"Ajustes", w.painelAjustes},
                                {"Pintura", w.painelPintura}},
              *w.oficina->menuMovement);
    // The rims page is the one left active, so it is what the menu shows when first opened. The
    // pages are switched off only after the tab bindings are made.
    acessorios->setActive(false);
    w.painelAjustes->setActive(false);
    w.painelPintura->setActive(false);
    w.oficinaMenu->setActive(false);
    return w;
}

}  // namespace game
