/*
 * Assembles the scene objects used while driving and tuning a truck: sounds, menus, on-screen
 * controls, a light bar, spawn points and extra components on the truck templates.
 * buildDrivingPanels runs the steps one after another over a shared DrivingPanels record, and
 * later steps read what earlier ones stored there, so their order matters. Links the dealership
 * side needs are written straight into the SelecaoCarro. The menus, the HUD and its controls are
 * left inactive, to be shown by other code.
 */
#include "game/trucks/DrivingPanels.h"

#include <string>

#include "engine/assets/ContentLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/vehicle/MobileInput.h"
#include "engine/ui/Toggle.h"
#include "game/presentation/SceneWidgets.h"
#include "game/trucks/BarraLimpa.h"
#include "game/trucks/ControleVidro.h"
#include "game/trucks/Escapamento.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SaveConfigurations.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SistemaCabine.h"
#include "game/trucks/TruckNames.h"
#include "game/trucks/TruckSoundController.h"
#include "game/trucks/VkSonsTruck.h"
#include "game/workshop/HUDOficina.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colours = widgets::colours;

namespace {

// Anchors as fractions of the parent, x to the right and y upwards. An offset that leads into the
// screen is therefore negative in x from the right corners and negative in y from the top ones.
const Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// Null when the engine has no content library, so a scene without one still builds, with its
// sources and clip fields left empty.
engine::AudioClipPtr clip(engine::Scene& scene, const char* name) {
    auto* library = scene.engine().service<engine::ContentLibrary>();
    return library ? library->sound(name) : nullptr;
}

// Each source gets a child object of its own under `parent`. A null clipName leaves the source
// without a clip.
engine::AudioSource* source(engine::Scene& scene, GameObject& parent, const char* name, const char* clipName,
                            bool loop) {
    auto* s = scene.createObject(name, &parent)->addComponent<engine::AudioSource>();
    if (clipName) s->setClip(clip(scene, clipName));
    s->setLoop(loop);
    return s;
}

// The shared slider, 420 wide: its fill stretches over the track up to the value, and a handle marks it.
engine::Slider* slider(GameObject& parent, const std::string& name, Vec2 position, float lo, float hi, float value) {
    return widgets::slider(parent, name, position, {420, 36}, lo, hi, value);
}

engine::Toggle* toggle(GameObject& parent, const std::string& name, Vec2 position, const std::string& text) {
    GameObject* g = widgets::panel(parent, name, position, {420, 60}, colours::card);
    widgets::label(*g, "Text", {40, 0}, {320, 60}, text, 26);
    // The mark spans x -190 to -150 and the text -120 to 200, so the two never overlap inside the
    // 420 wide row.
    engine::Image* mark = widgets::image(*g, "Checkmark", {-170, 0}, {40, 40});
    mark->color = Color(0.3f, 0.85f, 0.4f, 1);
    // The Toggle sits on the row, not on the mark, so the mark must let presses through to it.
    mark->raycastTarget = false;
    auto* t = g->addComponent<engine::Toggle>();
    t->checkmark = mark;
    return t;
}

void buildSounds(DrivingPanels& d, engine::Scene& scene, SelecaoCarro& selecao) {
    GameObject* host = scene.createObject("PenteNaTurbina");
    // Switched off before the component is added, because the whistle must not wake while its
    // toggles are still missing. buildOptions fills them in and switches the host on again.
    host->setActive(false);
    d.pente = host->addComponent<PenteNaTurbina>();
    d.pente->somDoPente = clip(scene, "TurboWhistle");
    d.pente->somFreioMotor = clip(scene, "EngineBrake");
    // These two start without a clip: the whistle and engine-brake clips are kept in the
    // component's own fields above. Only the engine-brake source loops.
    d.pente->audioSource = source(scene, *host, "AudioPente", nullptr, false);
    d.pente->audioFreioMotor = source(scene, *host, "AudioFreioMotor", nullptr, true);
    selecao.pente = d.pente;
    // Unlike the whistle's host, this object stays active from the start. Ignition plays through
    // once, while idle and drive loop.
    GameObject* engineSound = scene.createObject("TruckSoundController");
    d.sound = engineSound->addComponent<TruckSoundController>();
    d.sound->pente = d.pente;
    d.sound->ignitionSound = source(scene, *engineSound, "Ignition", "EngineStart", false);
    d.sound->engineIdleSound = source(scene, *engineSound, "Idle", "EngineIdle", true);
    d.sound->engineDriveSound = source(scene, *engineSound, "Drive", "EngineHigh", true);
}

// The three options and the engine-brake indicator; the whistle wakes once they are set, so it shows them.
void buildOptions(DrivingPanels& d, GameObject& menuCanvas) {
    d.menuOpcoes = widgets::panel(menuCanvas, "MenuOpcoesCaminhao", {0, 0}, {480, 380}, colours::panel);
    d.pente->togglePente = toggle(*d.menuOpcoes, "TogglePente", {0, 120}, "Pente na turbina");
    d.pente->toggleManual = toggle(*d.menuOpcoes, "ToggleManual", {0, 40}, "Câmbio manual");
    d.pente->toggleFreioMotor = toggle(*d.menuOpcoes, "ToggleFreioMotor", {0, -40}, "Freio motor");
    d.pente->freioMotorImage = widgets::image(*d.menuOpcoes, "FreioMotorImage", {0, -130}, {60, 60});
    d.menuOpcoes->setActive(false);
    // Has to stay after the four assignments above. The host is a scene object of its own, so
    // hiding the menu panel does not put the whistle back to sleep.
    d.pente->gameObject().setActive(true);
}

void buildSoundMenu(DrivingPanels& d, GameObject& menuCanvas, SelecaoCarro& selecao) {
    d.menuSons = widgets::panel(menuCanvas, "MenuSons", {0, 0}, {520, 720}, colours::panel);
    d.sons = d.menuSons->addComponent<VkSonsTruck>();
    d.sons->selecao = &selecao;
    // One row of the menu. Buttons are 70 high, so rows 80 apart leave 10 units between them; the
    // first row stands 90 above the second, which sets it slightly apart.
    auto add = [&](const char* name, const char* text, float y) {
        return widgets::button(*d.menuSons, name, {0, y}, {440, 70}, text, colours::button);
    };
    d.sons->fileBrowserButton = add("FileBrowserButton", "Sons", 300);
    d.sons->BuzinaBtn = add("BuzinaBtn", "Buzina", 210);
    d.sons->PartidaBtn = add("PartidaBtn", "Partida", 130);
    d.sons->rpm500btn = add("Rpm500Btn", "Rpm 500", 50);
    d.sons->Rpm1500btn = add("Rpm1500Btn", "Rpm 1500", -30);
    d.sons->penteTurbinaBtn = add("PenteTurbinaBtn", "Pente na turbina", -110);
    d.sons->freioMotorBtn = add("FreioMotorBtn", "Freio motor", -190);
    // Starts empty. It covers y -330 to -250, below the last button, whose lower edge is at -225.
    d.sons->statusText = widgets::label(*d.menuSons, "StatusText", {0, -290}, {480, 80}, "", 24);
    d.menuSons->setActive(false);
}

// Ranges of the handling sliders: mass in kg, sway and spring force in N, spring length in m, camber in degrees.
void buildHandling(DrivingPanels& d, engine::Scene& scene, GameObject& menuCanvas, SelecaoCarro& selecao) {
    d.menuHandling = widgets::panel(menuCanvas, "MenuAjustesCaminhao", {0, 0}, {520, 760}, colours::panel);
    d.hudOficina = d.menuHandling->addComponent<HUDOficina>();
    // The last three numbers are the lowest, highest and starting value. Sway starts at its
    // minimum, and both spring lengths start at 0.3, the same as the defaults in the truck's save
    // record.
    d.hudOficina->slideMass = slider(*d.menuHandling, "SlideMass", {0, 300}, 2000, 10000, 4000);
    d.hudOficina->slideBalanco = slider(*d.menuHandling, "SlideBalanco", {0, 220}, 14000, 140000, 14000);
    d.hudOficina->slideSuspFrente = {slider(*d.menuHandling, "SlideSuspFrente", {0, 140}, 0.1f, 0.6f, 0.3f)};
    d.hudOficina->slideSuspTras = {slider(*d.menuHandling, "SlideSuspTras", {0, 60}, 0.1f, 0.6f, 0.3f)};
    d.hudOficina->slideCambageFrente = {slider(*d.menuHandling, "SlideCambageFrente", {0, -20}, -10, 10, 0)};
    d.hudOficina->slideCambageTras = {slider(*d.menuHandling, "SlideCambageTras", {0, -100}, -10, 10, 0)};
    // On an object of its own rather than on the panel, so it stays active while the handling menu
    // is hidden.
    d.saveConfigurations = scene.createObject("SaveConfigurations")->addComponent<SaveConfigurations>();
    d.saveConfigurations->hudOf = d.hudOficina;
    d.saveConfigurations->caminhao = &selecao;
    // The listeners keep this reference instead of `d`, which is a local of buildDrivingPanels and
    // no longer exists when a button is pressed. They check it again on each press, as the object
    // may be destroyed by then.
    engine::Ref<SaveConfigurations> holder = d.saveConfigurations;
    auto* open = widgets::button(*d.menuHandling, "OpenMenu", {-110, -250}, {200, 70}, "Ajustar", colours::button);
    open->onClick.addPersistentListener([holder] {
        if (holder) holder->openMenu();
    });
    auto* exit = widgets::button(*d.menuHandling, "ExitOptions", {110, -250}, {200, 70}, "Salvar", colours::button);
    exit->onClick.addPersistentListener([holder] {
        if (holder) holder->exitOptions();
    });
    d.menuHandling->setActive(false);
}

engine::Light* lamp(engine::Scene& scene, GameObject& bar, const char* name, float x, float y, Color colour) {
    GameObject* g = scene.createObject(name, &bar);
    // The 0.2 puts the light in front of the bar's centre along the bar's own z axis.
    g->transform().setLocalPosition({x, y, 0.2f});
    auto* light = g->addComponent<engine::Light>();
    light->color = colour;
    light->intensity = 3;
    light->range = 12;
    // Only the component is off; the lamp's object stays active, which is why a flare placed under
    // it has to be hidden separately.
    light->setEnabled(false);
    return light;
}

// Copies the template under its lamp, so that the flare moves with it, and hides the copy. Without
// a template the result is null and the bar's lens fields stay empty.
GameObject* flare(engine::Scene& scene, GameObject& on, GameObject* lensFlare) {
    if (!lensFlare) return nullptr;
    GameObject* copy = scene.instantiate(*lensFlare, &on);
    copy->setActive(false);
    return copy;
}

// A light bar on a post beside the road at the world origin, and its switch on the driving HUD.
void buildLightBar(DrivingPanels& d, engine::Scene& scene, SelecaoCarro& selecao) {
    GameObject* bar = scene.createObject("BarraLimpa");
    bar->transform().setPosition({6, 3.2f, 4});
    d.barra = bar->addComponent<BarraLimpa>();
    // The colours are crossed: red at the upper left and lower right, blue at the other two, so
    // each row and each side shows both.
    const Color red(1, 0.15f, 0.1f, 1), blue(0.15f, 0.35f, 1, 1);
    d.barra->esquerdaCima = lamp(scene, *bar, "EsquerdaCima", -0.6f, 0.15f, red);
    d.barra->direitaCima = lamp(scene, *bar, "DireitaCima", 0.6f, 0.15f, blue);
    d.barra->esquerdaBaixo = lamp(scene, *bar, "EsquerdaBaixo", -0.6f, -0.15f, blue);
    d.barra->direitaBaixo = lamp(scene, *bar, "DireitaBaixo", 0.6f, -0.15f, red);
    // Read once, here: the dealership's lens flare must be set before buildDrivingPanels runs, or
    // the bar is built without flares.
    GameObject* flareTemplate = selecao.lensFlare.get();
    d.barra->lensEsquerdaCima = flare(scene, d.barra->esquerdaCima->gameObject(), flareTemplate);
    d.barra->lensDireitaCima = flare(scene, d.barra->direitaCima->gameObject(), flareTemplate);
    d.barra->lensEsquerdaBaixo = flare(scene, d.barra->esquerdaBaixo->gameObject(), flareTemplate);
    d.barra->lensDireitaBaixo = flare(scene, d.barra->direitaBaixo->gameObject(), flareTemplate);
    engine::Ref<BarraLimpa> ref = d.barra;
    // Needs d.hudGeral, so buildHudGeral has to come first. The empty position is replaced by the
    // pin on the next line.
    auto* button = widgets::button(*d.hudGeral, "BtnBarraLimpa", {}, {160, 70}, "Giroflex", colours::button);
    widgets::pin(*button, kTopRight, {-520, -30});
    button->onClick.addPersistentListener([ref] {
        if (ref) ref->AtivarBarra();
    });
}

// A screen corner and the offset from it, kept together so that each control's place reads as one
// argument of `hold`.
struct Pinned {
    Vec2 anchor, position;
};

// A control for MobileInput, with an EventTrigger in place of a click button because pedals and
// arrows are held down. The label ignores presses so that they land on the panel carrying the
// trigger.
engine::EventTrigger* hold(GameObject& parent, const char* name, const char* text, Pinned at, Vec2 size, Color c) {
    GameObject* g = widgets::panel(parent, name, {}, size, c);
    widgets::pin(*g, at.anchor, at.position);
    widgets::label(*g, "Text", {0, 0}, size, text, 26)->raycastTarget = false;
    return g->addComponent<engine::EventTrigger>();
}

// Arrows (or the steering wheel) at the bottom left; pedals, handbrake and gears at the bottom right; ignition, horn and lights in the
// second row at the top right. Positions from the corner each is pinned to, canvas units.
void buildVehicleControls(DrivingPanels& d) {
    d.VehicleControls = widgets::fullPanel(*d.hudGeral, "VehicleControls", Color(0, 0, 0, 0));
    // The layer covers the whole HUD; as a press target it could take touches meant for whatever
    // lies behind it.
    d.VehicleControls->getComponent<engine::Image>()->raycastTarget = false;
    auto* m = d.VehicleControls->addComponent<engine::MobileInput>();
    // Matches the starting state below, where the arrows are visible and the wheel is hidden.
    m->setSteeringType(engine::SteeringType::Arrows);
    const Color key(0.1f, 0.12f, 0.16f, 0.7f), pedal(0.2f, 0.55f, 0.25f, 0.8f), brake(0.7f, 0.2f, 0.15f, 0.8f);
    GameObject& c = *d.VehicleControls;
    m->leftArrow = hold(c, "LeftArrow", "<", {kBottomLeft, {30, 30}}, {180, 180}, key);
    // 200 to the right of the left arrow, which is 180 wide, so a gap of 20 separates them.
    m->rightArrow = hold(c, "RightArrow", ">", {kBottomLeft, {230, 30}}, {180, 180}, key);
    // The steering wheel takes the arrows' place when the steering settings choose it.
    GameObject* wheel = widgets::panel(c, "SteeringWheel", {}, {200, 200}, key);
    widgets::pin(*wheel, kBottomLeft, {120, 30});
    widgets::label(*wheel, "Text", {0, 0}, {200, 200}, "Volante", 28)->raycastTarget = false;
    m->steeringWheel = wheel->addComponent<engine::SteeringWheel>();
    // It lies over the arrows in the same corner, so the two must not be shown together.
    wheel->setActive(false);
    m->throttlePedal = hold(c, "Throttle", "Acelerar", {kBottomRight, {-30, 30}}, {170, 280}, pedal);
    m->brakePedal = hold(c, "Brake", "Freio", {kBottomRight, {-230, 30}}, {190, 190}, brake);
    m->handbrakeButton = hold(c, "Handbrake", "Freio de mão", {kBottomRight, {-450, 30}}, {170, 120}, key);
    m->gearUpButton = hold(c, "GearUp", "Marcha +", {kBottomRight, {-30, 330}}, {170, 90}, key);
    m->gearDownButton = hold(c, "GearDown", "Marcha -", {kBottomRight, {-230, 240}}, {190, 90}, key);
    m->startStopButton = hold(c, "StartStop", "Ligar", {kTopRight, {-30, -130}}, {160, 80}, key);
    m->hornButton = hold(c, "Horn", "Buzina", {kTopRight, {-210, -130}}, {160, 80}, key);
    m->lightsButton = hold(c, "Lights", "Faróis", {kTopRight, {-390, -130}}, {160, 80}, key);
    // Comes once all the control fields are set; the field of a new control belongs above this
    // call.
    m->connect();
    // Hidden on its own as well as through the HUD: showing hudGeral alone does not bring up the
    // driving controls.
    d.VehicleControls->setActive(false);
}

// Onto the interface's driving HUD, or a canvas of its own without one. The steering rate sits at the top left
// under the fuel bar.
void buildHudGeral(DrivingPanels& d, engine::Scene& scene, GameObject* hudGeral) {
    // A HUD passed in is used directly, not copied, so everything added here becomes part of it.
    d.hudGeral = hudGeral ? hudGeral : widgets::canvas(scene, "HudGeral", 10);
    widgets::pin(*widgets::label(*d.hudGeral, "TxtSensibilidade", {}, {300, 36}, "Volante", 26,
                                 engine::TextAnchor::MiddleLeft),
                 kTopLeft, {30, -80});
    d.sliderSensiVolante = widgets::slider(*d.hudGeral, "SliderSensiVolante", {}, {300, 28}, 10, 120, 40);
    widgets::pin(*d.sliderSensiVolante, kTopLeft, {30, -120});
    buildVehicleControls(d);
    // Also hides a HUD that was passed in, even if it was visible before the call.
    d.hudGeral->setActive(false);
}

// The truck's world spawn point and the driver's beside it, over a floor far from the dealership's display spot.
void buildSpawnPoints(engine::Scene& scene, SelecaoCarro& selecao) {
    const engine::Vec3 spot{0, 0.6f, 400};
    GameObject* floor = scene.createObject("ChaoSpawn");
    // The box is 2 high and centred at y = 0.6 - 1.6 = -1, so its top lies at y = 0 and the
    // truck's point is 0.6 above it. In z it runs from 200 to 600, in x from -100 to 100, which
    // also takes in the three places of the drive start menu.
    floor->transform().setPosition(spot - engine::Vec3{0, 1.6f, 0});
    floor->addComponent<engine::BoxCollider>()->setSize({200, 2, 400});
    GameObject* truck = scene.createObject("SpawnVehicleScene");
    truck->transform().setPosition(spot);
    GameObject* driver = scene.createObject("SpawnPlayerPos");
    // Works out to (-4, 1, 402): four metres to the side of the truck's point and slightly higher.
    driver->transform().setPosition(spot + engine::Vec3{-4, 0.4f, 2});
    selecao.spawnVehicleScene = truck;
    selecao.spawnPlayerPos = driver;
}

// Windows, exhaust shake and cab shake on a template, where its model has the objects.
void dressTemplate(GameObject& root) {
    GameObject* left = truck_names::findExact(root, "JanelaEsquerdaFrente");
    GameObject* right = truck_names::findExact(root, "JanelaDireitaFrente");
    // One window is enough for the component; the field of the missing one stays null.
    if (left || right) {
        auto* vidro = root.addComponent<ControleVidro>();
        vidro->janelaEsquerdaFrente = left;
        vidro->janelaDireitaFrente = right;
    }
    if (GameObject* pipe = truck_names::findExact(root, "Escapamento")) {
        // The component sits on the pipe and also gets the pipe as its target, while the window
        // component above goes on the root.
        pipe->addComponent<Escapamento>()->escapamento = pipe;
    }
    if (GameObject* cab = truck_names::findExact(root, "Cabine")) cab->addComponent<SistemaCabine>();
}

}  // namespace

DrivingPanels buildDrivingPanels(engine::Scene& scene, SelecaoCarro& selecao, const std::vector<GameObject*>& templates,
                                 GameObject* hudGeral) {
    DrivingPanels d;
    GameObject& menuCanvas = *widgets::canvas(scene, "CanvasMenusCaminhao", 6);
    // Must precede buildOptions, which writes into d.pente and then wakes it.
    buildSounds(d, scene, selecao);
    buildOptions(d, menuCanvas);
    buildSoundMenu(d, menuCanvas, selecao);
    buildHandling(d, scene, menuCanvas, selecao);
    // Must precede buildLightBar, which puts its switch on d.hudGeral.
    buildHudGeral(d, scene, hudGeral);
    buildLightBar(d, scene, selecao);
    buildSpawnPoints(scene, selecao);
    for (GameObject* t : templates) {
        // Null entries in the list are skipped.
        if (t) dressTemplate(*t);
    }
    // Returned by value: the record holds plain pointers to objects that live in the scene, so
    // copying it is cheap and dropping it destroys nothing.
    return d;
}

}  // namespace game
