// The driving HUD canvas `hudGeral` and the message pop-up template. Positions are canvas units (a 1920 x 1080
// reference) from the corner or edge each control is pinned to, so that on a wide phone screen, where the canvas
// is shorter, the top and bottom groups only come closer. The drive starts add the driving controls, the
// steering-rate slider and the light-bar switch in the places left for them.
#include "engine/assets/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Mensagem.h"
#include "game/presentation/SceneWidgets.h"
#include "game/presentation/TouchAreaCamera.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/scene_presentation.h"

namespace game {

using engine::Color;
using engine::GameObject;
namespace colours = widgets::colours;

namespace {

const Color kHudButton(0.12f, 0.16f, 0.22f, 0.85f);

std::shared_ptr<engine::Sprite> picture(engine::Scene& scene, const std::string& name) {
    const auto* library = scene.engine().service<engine::ContentLibrary>();
    return library ? library->picture(name) : nullptr;
}

engine::Button* hudButton(GameObject& parent, const std::string& name, engine::Vec2 at, const std::string& text,
                          engine::Vec2 size = {150, 80}) {
    return widgets::button(parent, name, at, size, text, kHudButton);
}

const engine::Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kTop{0.5f, 1},
    kBottom{0.5f, 0};

// Gear and speed above the pedals, the handbrake and ignition pictures left of them; the fuel bar and the interior
// indicator at the top left.
void buildReadouts(engine::Scene& scene, HUDGame& hud, GameObject& canvas) {
    hud.marchaText = widgets::label(canvas, "MarchaText", {}, {200, 90}, "N", 64);
    widgets::pin(*hud.marchaText, kBottomRight, {-30, 440});
    hud.velocidadeCaminhao = widgets::label(canvas, "VelocidadeCaminhao", {}, {340, 80}, "0 Km/h", 52);
    widgets::pin(*hud.velocidadeCaminhao, kBottomRight, {-250, 440});
    hud.HandBSprite = {picture(scene, "handbrake_off"), picture(scene, "handbrake_on")};
    hud.Motor = {picture(scene, "ignition_off"), picture(scene, "ignition_on")};
    hud.handbreak = widgets::image(canvas, "Handbreak", {}, {96, 96}, hud.HandBSprite[0]);
    widgets::pin(*hud.handbreak, kBottomRight, {-640, 30});
    hud.ligarDesligar = widgets::image(canvas, "LigarDesligar", {}, {96, 96}, hud.Motor[0]);
    widgets::pin(*hud.ligarDesligar, kBottomRight, {-640, 140});
    for (engine::Image* i : {hud.handbreak.get(), hud.ligarDesligar.get()}) i->raycastTarget = false;

    GameObject* fundo = widgets::panel(canvas, "FundoCombustivel", {}, {400, 36}, Color(0, 0, 0, 0.6f));
    fundo->getComponent<engine::Image>()->raycastTarget = false;
    widgets::pin(*fundo, kTopLeft, {30, -30});
    hud.fuelBar = widgets::image(canvas, "FuelBar", {}, {392, 28});
    widgets::pin(*hud.fuelBar, kTopLeft, {34, -34});
    hud.fuelBar->type = engine::Image::Type::Filled;
    hud.fuelBar->fillMethod = engine::Image::FillMethod::Horizontal;
    hud.fuelBar->preserveAspect = false;
    hud.fuelBar->color = Color(0.95f, 0.70f, 0.15f, 1);
    hud.fuelBar->raycastTarget = false;
    hud.imgInteriorConfigurado = widgets::image(canvas, "ImgInteriorConfigurado", {}, {40, 40});
    widgets::pin(*hud.imgInteriorConfigurado, kTopLeft, {445, -28});
    hud.imgInteriorConfigurado->color = Color(0.6f, 0.6f, 0.6f, 1);
    hud.imgInteriorConfigurado->raycastTarget = false;
}

// The camera mode at the top right beside the settings button, which keeps the corner; the distance and steering direction under the drive starts' row of ignition,
// horn and lights.
void buildCameraControls(HUDGame& hud, GameObject& canvas) {
    hud.btnCam = hudButton(canvas, "BtnCam", {}, "CAM");
    widgets::pin(*hud.btnCam, kTopRight, {-180, -30});
    widgets::pin(*widgets::label(canvas, "TxtDistancia", {}, {300, 40}, "Distância", 26), kTopRight, {-30, -230});
    // The driving camera starts at this distance too. Behind a truck seven metres long, 5 m at the orbit's 50 degree
    // pitch put the camera over the chassis with the cab's back wall filling the view; 12 m shows the whole truck.
    hud.sliderDDistanceCam = widgets::slider(canvas, "SliderDistanceCam", {}, {300, 28}, 2, 15, 12);
    widgets::pin(*hud.sliderDDistanceCam, kTopRight, {-30, -275});
    hud.btnInverter = hudButton(canvas, "BtnInverter", {}, "INVERTER", {300, 70});
    widgets::pin(*hud.btnInverter, kTopRight, {-30, -320});
}

// The five door buttons (shown by the binding), and the window menu with its two sliders (hidden).
void buildDoorsAndWindows(HUDGame& hud, GameObject& canvas) {
    const std::pair<HUDGame::ButtonRef HUDGame::*, const char*> doors[] = {
        {&HUDGame::btnPortaEqF, "PORTA EF"}, {&HUDGame::btnPortaEqT, "PORTA ET"}, {&HUDGame::btnPortaDrF, "PORTA DF"},
        {&HUDGame::btnPortaDrT, "PORTA DT"}, {&HUDGame::btnPortaM, "PORTA MALA"}};
    // Down the left side under the fuel bar and the steering-rate slider.
    float y = -180;
    for (auto [field, text] : doors) {
        engine::Button* b = hudButton(canvas, std::string("BtnPorta") + text, {}, text, {200, 64});
        widgets::pin(*b, kTopLeft, {30, y});
        b->gameObject().setActive(false);
        hud.*field = b;
        y -= 74;
    }
    GameObject* janelas = widgets::panel(canvas, "MenuAjusteJanela", {}, {300, 170}, colours::panel);
    widgets::pin(*janelas, kTopLeft, {250, -180});
    widgets::label(*janelas, "TxtJanelas", {0, 55}, {280, 40}, "Janelas", 26);
    hud.sliderJanelaEF = widgets::slider(*janelas, "SliderJanelaEF", {0, 5}, {260, 26}, 0, 1, 0);
    hud.sliderJanelaDF = widgets::slider(*janelas, "SliderJanelaDF", {0, -50}, {260, 26}, 0, 1, 0);
    hud.menuAjusteJanela = janelas;
    janelas->setActive(false);
}

// The seat and pivot panel with its six moves (hidden), and the button that toggles it.
void buildPivotMenu(PresentationScene& p, GameObject& canvas) {
    GameObject* menu = widgets::panel(canvas, "MenuAssento", {}, {460, 250}, colours::panel);
    widgets::pin(*menu, kTop, {0, -160});
    p.hudGame->menuAssento = menu;
    widgets::label(*menu, "TxtPivo", {0, 95}, {440, 44}, "Câmera", 28);
    const std::pair<const char*, engine::Vec2> moves[] = {{"CIMA", {-150, 30}},   {"BAIXO", {-150, -60}},
                                                          {"ESQ", {0, 30}},       {"DIR", {0, -60}},
                                                          {"FRENTE", {150, 30}},  {"TRÁS", {150, -60}}};
    for (auto [text, at] : moves)
        p.pivotButtons.push_back(hudButton(*menu, std::string("BtnPivo") + text, at, text, {130, 70}));
    menu->setActive(false);
    p.btnAjustePivot = hudButton(canvas, "BtnAjustePivot", {}, "PIVÔ");
    widgets::pin(*p.btnAjustePivot, kTopRight, {-350, -30});
}

void buildServiceButtons(HUDGame& hud, GameObject& canvas) {
    hud.exitCarButton = hudButton(canvas, "ExitCarButton", {}, "SAIR", {200, 80});
    widgets::pin(*hud.exitCarButton, kBottomLeft, {30, 240});
    hud.btnRecarregarCena = hudButton(canvas, "BtnRecarregarCena", {}, "RECARREGAR", {220, 64});
    widgets::pin(*hud.btnRecarregarCena, kTop, {-120, -20});
    hud.btnGuincho = hudButton(canvas, "BtnGuincho", {}, "GUINCHO", {220, 64});
    widgets::pin(*hud.btnGuincho, kTop, {120, -20});
    hud.engateTrailer = hudButton(canvas, "EngateTrailer", {}, "ENGATAR", {240, 80});
    widgets::pin(*hud.engateTrailer, kBottom, {0, 30});
    hud.engateTrailer->gameObject().setActive(false);
}

}  // namespace

void buildDrivingHud(engine::Scene& scene, PresentationScene& p) {
    HUDGame& hud = *p.hudGame;
    GameObject* canvas = widgets::canvas(scene, "HudGeral", 10);
    hud.hudGeral = canvas;
    // First child, under every control: the free screen where the driving camera takes its gestures. It never
    // catches a touch itself, so a touch over it reaches no interface element.
    auto* area = widgets::image(*canvas, "TouchArea", {0, 0}, {0, 0});
    area->getComponent<engine::RectTransform>()->stretch();
    area->color = Color(0, 0, 0, 0);
    area->raycastTarget = false;
    canvas->addComponent<TouchAreaCamera>()->touchAreaImage = area;
    buildReadouts(scene, hud, *canvas);
    buildCameraControls(hud, *canvas);
    buildDoorsAndWindows(hud, *canvas);
    buildPivotMenu(p, *canvas);
    buildServiceButtons(hud, *canvas);
    p.btnAjustePivot->onClick.addPersistentListener(*p.updateHud, [u = p.updateHud] { u->openPivotMenu(); });
    // Shown by the drive starts.
    canvas->setActive(false);
}

void buildMessageTemplate(engine::Scene& scene, PresentationScene& p) {
    // The template stays active under an inactive holder: a top-level copy shows at once.
    GameObject* holder = scene.createObject("Modelos");
    holder->setActive(false);
    GameObject* popup = scene.createObject("MensagemErroCompra", holder);
    popup->addComponent<engine::Canvas>()->sortOrder = 70;
    widgets::fullPanel(*popup, "Fundo", Color(0, 0, 0, 0.55f));
    GameObject* box = widgets::panel(*popup, "Caixa", {0, 0}, {900, 380}, colours::panel);
    auto* m = popup->addComponent<Mensagem>();
    m->txtMsg = widgets::label(*box, "TxtMsg", {0, 50}, {840, 220}, "", 36);
    m->btnFechar = widgets::button(*box, "BtnFechar", {0, -130}, {260, 80}, "OK", colours::button);
    p.hudGame->mensagemErroCompra = popup;
}

}  // namespace game
