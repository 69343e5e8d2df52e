/*
 * Builds the settings canvas in code: a panel of rows numbered from the top, the weather panel,
 * and the button that opens the settings. Small helpers make one control each and return its
 * component; the row builders place those controls and store them in the fields of the component
 * that will use them. `buildSettingsScene` runs the builders in a fixed order, because a component
 * that acts on start-up must find its controls already set. Objects that must not start yet are
 * made inactive before their component is added. The returned record gives the wiring step the
 * panels and components.
 */
#include "game/presentation/scene_settings.h"

#include <iterator>
#include <memory>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/sky/WeatherTemplate.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/presentation/ControlesCaminhao.h"
#include "game/presentation/FpsLimiter.h"
#include "game/presentation/NimbravaCanvas.h"
#include "game/presentation/ReloadSceneNimbrava.h"
#include "game/presentation/SliderValue.h"
#include "game/presentation/animMenu.h"
#include "game/presentation/QualityMenu.h"
#include "game/presentation/RenderizacaoCamera.h"
#include "game/presentation/SceneWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kRow = 70;       // canvas units between rows
constexpr float kTop = 440;      // first row, from the panel's centre
constexpr float kFirst = -400;   // centre of each row's first control
// Toggles and buttons are 150 wide, so a step of 165 leaves a gap of 15 between neighbours.
constexpr float kStep = 165;     // between toggles and buttons of a row
// Lines a slider up with the toggles: centred at -225 and 500 wide, it starts at -475, as does a
// 150-wide toggle centred at -400.
constexpr float kSliderX = kFirst + 175;
// The slider ends at 25; a 100-wide value label centred at 130 starts at 80, clear of it.
constexpr float kValueX = kFirst + 530;
const Color kOff(0.22f, 0.25f, 0.30f, 1);
const Color kMark(0.30f, 0.80f, 0.40f, 1);

// Row 0 lies at 440 and row 12, the last in use, at 440 - 12 * 70 = -400. The panel is 1000 high,
// so its lower edge is at -500 and one more row would still fit.
float rowY(int row) { return kTop - kRow * float(row); }

// The mark and the label are children of the 150-wide box and are placed from its centre: the mark
// covers -67 to -37, the label -28 to 72. The toggle gets the mark's image as its checkmark; its
// on or off state is left to the caller or the owning component.
engine::Toggle* toggle(GameObject& parent, const std::string& name, Vec2 at, const std::string& text) {
    GameObject* g = widgets::panel(parent, name, at, {150, 52}, kOff);
    GameObject* mark = widgets::panel(*g, "Checkmark", {-52, 0}, {30, 30}, kMark);
    auto* t = g->addComponent<engine::Toggle>();
    t->checkmark = mark->getComponent<engine::Image>();
    widgets::label(*g, "Label", {22, 0}, {100, 52}, text, 24);
    return t;
}

// The panel is the track, with the fill and the handle as its children. The fill is created with
// no size, as `stretch()` fits it to the track. No start value is set here, so a caller that needs
// one sets it after the range.
engine::Slider* slider(GameObject& parent, const std::string& name, Vec2 at, float min, float max) {
    GameObject* g = widgets::panel(parent, name, at, {500, 24}, kOff);
    GameObject* fill = widgets::panel(*g, "Fill", {0, 0}, {0, 0}, Color(0.20f, 0.45f, 0.75f, 1));
    fill->getComponent<engine::RectTransform>()->stretch();
    GameObject* handle = widgets::panel(*g, "Handle", {0, 0}, {20, 44}, Color::white());
    auto* s = g->addComponent<engine::Slider>();
    s->fillRect = fill->getComponent<engine::RectTransform>();
    s->handleRect = handle->getComponent<engine::RectTransform>();
    s->setMinValue(min);
    s->setMaxValue(max);
    return s;
}

// Spans -740 to -480, which ends just before the controls' left edge at -475; a longer text needs
// a wider column or a smaller font.
void caption(GameObject& panel, int row, const std::string& text) {
    widgets::label(panel, "Titulo", {-610, rowY(row)}, {260, 52}, text, 26, engine::TextAnchor::MiddleLeft);
}

// Makes one toggle per text, from left to right, and returns them in that same order. Callers and
// the owning component tell the options apart by position, so reordering the texts changes which
// option a toggle stands for. Object names join both parts, as in "ShadowType Sem".
QualityMenu::Toggles group(GameObject& panel, int row, const std::string& name, std::initializer_list<const char*> texts) {
    QualityMenu::Toggles toggles;
    float x = kFirst;
    for (const char* text : texts) {
        toggles.push_back(toggle(panel, name + " " + text, {x, rowY(row)}, text));
        x += kStep;
    }
    return toggles;
}

// Fills rows 0 to 8. It only creates the controls and stores them in `q`; apart from the field of
// view, no start value is chosen here.
void buildGraphics(GameObject& panel, QualityMenu& q) {
    caption(panel, 0, "Sombras");
    q.shadowTypeToggles = group(panel, 0, "ShadowType", {"Sem", "Duras", "Suaves"});
    caption(panel, 1, "Resolução");
    q.shadowQualityToggles = group(panel, 1, "ShadowQuality", {"Baixa", "Média", "Alta"});
    caption(panel, 2, "Anti-aliasing");
    q.aaToggles = group(panel, 2, "AntiAliasing", {"Sem", "2x", "4x", "8x"});
    caption(panel, 3, "Anisotrópico");
    q.anisoToggles = group(panel, 3, "Anisotropic", {"Sem", "Textura", "Forçado"});
    caption(panel, 4, "Mipmap");
    q.mipMapToggles = group(panel, 4, "MipMap", {"Cheia", "1/2", "1/4", "1/8"});
    caption(panel, 5, "Escala");
    q.renderScaleSlider = slider(panel, "RenderScale", {kSliderX, rowY(5)}, 0.1f, 2);
    // The scale's number is shown by a separate `SliderValue` component on the panel, whereas the
    // traffic and field-of-view labels are handed to `q` itself.
    auto* scaleValue = panel.addComponent<SliderValue>();
    scaleValue->slider = q.renderScaleSlider;
    scaleValue->texto = widgets::label(panel, "RenderScaleValue", {kValueX, rowY(5)}, {100, 52}, "", 26);
    scaleValue->numInteiro = false;
    caption(panel, 6, "Tráfego");
    q.trafficSlider = slider(panel, "Traffic", {kSliderX, rowY(6)}, 0, 15);
    q.valueText = widgets::label(panel, "TrafficValue", {kValueX, rowY(6)}, {100, 52}, "", 26);
    caption(panel, 7, "Céu dinâmico");
    q.ceuDinamicoToggle = toggle(panel, "CeuDinamico", {kFirst, rowY(7)}, "Ligado");
    caption(panel, 8, "Campo de visão");
    q.fovSlider = slider(panel, "FOV", {kSliderX, rowY(8)}, 30, 90);
    q.fovValue = widgets::label(panel, "FOVValue", {kValueX, rowY(8)}, {100, 52}, "60", 26);
    // Set after the range of 30 to 90, in which 60 lies, and without notifying listeners. The
    // label above therefore gets its "60" by hand, and the two must be changed together.
    q.fovSlider->setValueWithoutNotify(60);  // the engine camera's own field of view
}

// One button per quality level of the render settings, each picking its level.
void buildPresets(engine::Scene& scene, GameObject& panel, QualityMenu& q) {
    // Takes the number of buttons and their names from the render settings, so a new level gets
    // its button without a change here. Seven fit: the seventh is centred at -400 + 6 * 165 = 590,
    // while an eighth would cross the panel's right edge at 750.
    caption(panel, 9, "Qualidade");
    const auto& levels = engine::RenderSettings::of(scene.engine()).qualityLevels();
    float x = kFirst;
    for (size_t i = 0; i < levels.size(); ++i, x += kStep) {
        engine::Button* b = widgets::button(panel, "Preset " + levels[i].name, {x, rowY(9)}, {150, 52}, levels[i].name,
                                            widgets::colours::button);
        // The index is captured by value because the loop variable is gone by the time of a press;
        // `q` is captured by reference and must outlive the button's listener.
        b->onClick.addListener(q, [&q, i] { q.SetQualityPreset(int(i)); });
    }
}

void buildFrameRate(GameObject& panel, FpsLimiter& f) {
    caption(panel, 10, "FPS");
    // The order of these texts is tied to the indices below: "30" is `toggles[0]` and "144" is
    // `toggles[4]`.
    auto toggles = group(panel, 10, "FPS", {"30", "60", "90", "120", "144"});
    f.toggle30 = toggles[0];
    f.toggle60 = toggles[1];
    f.toggle90 = toggles[2];
    f.toggle120 = toggles[3];
    f.toggle144 = toggles[4];
    // Sixth place in the row, right after the five caps: -400 + 5 * 165 = 425. It stands outside
    // the group, being a switch of its own and not a cap.
    f.ativarFPS = toggle(panel, "AtivarFPS", {kFirst + kStep * 5, rowY(10)}, "Contador");
    f.ativarFPS->setIsOnWithoutNotify(false);  // as the counter: hidden
}

void buildViewDistance(GameObject& panel, RenderizacaoCamera& r) {
    r.slider = slider(panel, "ViewDistance", {kSliderX, rowY(11)}, 300, 1000);
    // This label is 460 wide, not 100, so its centre moves 150 to the right: it spans 50 to 510
    // and still clears the slider's end at 25.
    r.textoValor = widgets::label(panel, "ViewDistanceValue", {kValueX + 150, rowY(11)}, {460, 52}, "", 26);
    caption(panel, 11, "Distância");
}

// The buttons are only stored in `c`; no listener is added here.
void buildSteering(GameObject& panel, ControlesCaminhao& c) {
    caption(panel, 12, "Direção");
    c.volante = widgets::button(panel, "Volante", {kFirst, rowY(12)}, {150, 52}, "Volante", widgets::colours::button);
    c.setas = widgets::button(panel, "Setas", {kFirst + kStep, rowY(12)}, {150, 52}, "Setas", widgets::colours::button);
    c.acelerometro =
        widgets::button(panel, "Acelerometro", {kFirst + kStep * 2, rowY(12)}, {150, 52}, "Inclinação", widgets::colours::button);
}

// Makes the closed box and its caption text. The options are not filled in here, and the caption
// stays empty until something sets it.
engine::Dropdown* dropdown(GameObject& parent, const std::string& name, Vec2 at) {
    GameObject* g = widgets::panel(parent, name, at, {420, 52}, widgets::colours::button);
    auto* d = g->addComponent<engine::Dropdown>();
    d->captionText = widgets::label(*g, "Label", {0, 0}, {400, 52}, "", 24);
    return d;
}

// The weather panel's rows, from its centre: a caption on the left, the control on the right.
constexpr float kWeatherCaption = -230;
// A 420-wide dropdown centred here starts at -80, exactly where the 300-wide captions centred at
// -230 end.
constexpr float kWeatherControl = 130;
// Same spacing as the settings rows but starting at 250, below the title at 350. Row 8, the last
// in use, is at -310.
float weatherRow(int row) { return 250 - kRow * float(row); }

void weatherCaption(GameObject& panel, int row, const std::string& text) {
    widgets::label(panel, "Titulo", {kWeatherCaption, weatherRow(row)}, {300, 52}, text, 26,
                   engine::TextAnchor::MiddleLeft);
}

// Opened and shut by the "Clima" button of the settings panel, growing from its centre. Its control names differ
// from the weather system's own menu, which is found by name.
void buildWeatherPanel(engine::Scene& scene, SettingsScene& s) {
    // Its own picture takes the presses that land on it; no screen-wide blocker, which would catch the presses
    // of the "Clima" button that shuts it.
    s.weatherPanel = widgets::panel(*s.canvas, "PainelClima", {200, -60}, {800, 820}, widgets::colours::panel);
    GameObject& panel = *s.weatherPanel;
    widgets::label(panel, "Titulo", {0, 350}, {700, 60}, "Clima e horário", 34);
    // The component sits on an object of its own, so hiding the panel does not deactivate it.
    s.weather = scene.createObject("NimbravaCanvas")->addComponent<NimbravaCanvas>();
    NimbravaCanvas& n = *s.weather;
    // Pairs each caption with the member that receives its control, so that one loop can fill
    // different fields.
    const std::pair<const char*, engine::Ref<engine::Dropdown> NimbravaCanvas::*> dropdowns[] = {
        {"Nuvens", &NimbravaCanvas::cloudQualityDropdown},
        {"Tipo de nuvens", &NimbravaCanvas::cloudTypeDropdown},
        {"Tempo", &NimbravaCanvas::weatherDropdown}};
    // Must keep the order of the table above: the loop uses `row` as the index here, which works
    // because the dropdowns start at row 0.
    const char* dropdownNames[] = {"DropdownQualidadeNuvens", "DropdownTipoNuvens", "DropdownClima"};
    int row = 0;
    for (auto [text, field] : dropdowns) {
        weatherCaption(panel, row, text);
        n.*field = dropdown(panel, dropdownNames[row], {kWeatherControl, weatherRow(row)});
        ++row;
    }
    const std::pair<const char*, engine::Ref<engine::Toggle> NimbravaCanvas::*> toggles[] = {
        {"Raios de sol", &NimbravaCanvas::sunShaftsToggle},
        {"Sombras", &NimbravaCanvas::shadowsToggle},
        {"Sombras das nuvens", &NimbravaCanvas::cloudShadowsToggle},
        {"Parar o tempo", &NimbravaCanvas::timeFlowToggle}};
    const char* toggleNames[] = {"ToggleRaiosSol", "ToggleSombras", "ToggleSombrasNuvens", "TogglePararTempo"};
    // `row` carries on from the dropdowns at 3, so the tables need their own index `i`; the four
    // toggles take rows 3 to 6.
    for (size_t i = 0; i < std::size(toggles); ++i, ++row) {
        weatherCaption(panel, row, toggles[i].first);
        // Shifted left by 135, since a toggle is 270 narrower than a dropdown: its left edge is
        // then also at -80.
        n.*toggles[i].second = toggle(panel, toggleNames[i], {kWeatherControl - 135, weatherRow(row)}, "Ligado");
    }
    weatherCaption(panel, row, "Hora do dia");
    n.timeSlider = slider(panel, "SliderHora", {kWeatherControl, weatherRow(row)}, 0, 1);
    ++row;
    n.temperatureText = widgets::label(panel, "TextoTemperatura", {-150, weatherRow(row)}, {260, 60}, "", 34);
    n.timeText = widgets::label(panel, "TextoHora", {150, weatherRow(row)}, {260, 60}, "", 34);
    s.weatherPanel->setActive(false);

    engine::Button* open = widgets::button(*s.panel, "BtnClima", {520, 470}, {180, 50}, "Clima", widgets::colours::button);
    auto* anim = open->gameObject().addComponent<animMenu>();
    anim->rect = s.weatherPanel->getComponent<engine::RectTransform>();
    // Shut at start: shrunk, so the first press grows it open.
    s.weatherPanel->transform().setLocalScale({});
}

}  // namespace

// Builds everything in `scene` and returns pointers to the parts that other code needs. The panel
// must exist before the row builders run, and the `QualityMenu` component before the graphics rows
// and presets are stored in it.
SettingsScene buildSettingsScene(engine::Scene& scene) {
    SettingsScene s;
    s.canvas = widgets::canvas(scene, "CanvasSettings", 40);
    s.panel = widgets::panel(*s.canvas, "GraphicsSettings", {0, -20}, {1500, 1000}, widgets::colours::panel);
    engine::Button* open = widgets::button(*s.canvas, "BtnConfiguracoes", {}, {140, 60}, "Opções",
                                           widgets::colours::button);
    // The top right corner, kept free by the driving HUD, on a screen of any shape.
    widgets::pin(*open, {1, 1}, {-20, -20});
    widgets::bindShow(*open, *s.panel, true);
    engine::Button* close = widgets::button(*s.panel, "BtnFechar", {690, 470}, {100, 50}, "X", widgets::colours::remove);
    widgets::bindShow(*close, *s.panel, false);

    GameObject* holder = scene.createObject("Settings");
    // The counter label stands outside the panel, so it shows while driving; hidden until the player wants it.
    auto* fpsText = widgets::label(*s.canvas, "FPSCounter", {-860, 510}, {180, 50}, "", 32);
    // Matches the counter toggle, which `buildFrameRate` starts as off; change both together.
    fpsText->gameObject().setActive(false);

    s.quality = holder->addComponent<QualityMenu>();
    QualityMenu& q = *s.quality;
    buildGraphics(*s.panel, q);
    buildPresets(scene, *s.panel, q);
    q.veskAsset = std::make_shared<QualityMenu::Pipeline>();
    auto sky = std::make_shared<engine::Material>();
    sky->name = "Skybox";
    sky->color = engine::RenderSettings::of(scene.engine()).skyColor;
    q.skybox = sky;
    // The graphics settings and the renderer share this one material, so a change made to it
    // through either is seen by both.
    engine::RenderSettings::of(scene.engine()).skybox = sky;
    // The weather template, kept inactive in the scene: the dynamic-sky switch copies it and destroys the copy.
    q.NimbravaSystem = engine::WeatherTemplate::build(scene);

    // The frame-rate limiter applies its stored cap as it is created, so it goes in after its toggles exist.
    s.viewDistance = holder->addComponent<RenderizacaoCamera>();
    buildViewDistance(*s.panel, *s.viewDistance);
    s.steering = holder->addComponent<ControlesCaminhao>();
    buildSteering(*s.panel, *s.steering);
    GameObject* fpsHolder = scene.createObject("FpsLimiter");
    // Inactive while the limiter is added and given its toggles and counter label, so that it
    // starts only when the object is activated below, with all of them set.
    fpsHolder->setActive(false);
    s.fps = fpsHolder->addComponent<FpsLimiter>();
    buildFrameRate(*s.panel, *s.fps);
    s.fps->fpsText = fpsText;
    fpsHolder->setActive(true);
    buildWeatherPanel(scene, s);
    GameObject* restart = scene.createObject("ReiniciarCena", holder);
    // Must come before the component is added: on an active object it would start at once and set
    // off the restart.
    restart->setActive(false);
    s.restart = restart->addComponent<ReloadSceneNimbrava>();
    s.panel->setActive(false);
    return s;
}

}  // namespace game
