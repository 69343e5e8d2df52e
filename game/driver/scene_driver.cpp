/*
 * Builds the driver's objects in code and hands them on in a DriverScene record. buildDriverScene
 * first makes the inactive template with its body, visual, clothes lists, on-foot controls and
 * follow camera, then puts a disabled camera brain on the main camera, then makes the hidden shop
 * interface. placeClothesShop has to come afterwards, since it copies the shop pointers from that
 * record into the zone's component. A missing model leaves an empty visual on which the later
 * steps still run, finding no clothes or materials.
 */
#include "game/driver/scene_driver.h"

#include <memory>

#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/character/CharacterInput.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/driver/Bermuda.h"
#include "game/driver/Bone.h"
#include "game/driver/Camisetas.h"
#include "game/driver/ChangeCamPlayer.h"
#include "game/driver/DriverAnimator.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/driver/HudLojaRoupa.h"
#include "game/driver/Mochila.h"
#include "game/driver/Oculos.h"
#include "game/driver/PlayerComponents.h"
#include "game/driver/PlayerData.h"
#include "game/driver/Relogio.h"
#include "game/driver/Sapatos.h"
#include "game/driver/TriggerLojaRoupas.h"
#include "game/driver/VkSkinsPlayer.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/SceneWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace colours = widgets::colours;

namespace {

// The template's name never changes: its copies' name keys the clothes file.
constexpr const char* kTemplate = "Motorista";
// The model's name in the content library, kept apart from the template's name although the text
// is the same: changing this one does not touch the clothes file.
constexpr const char* kModel = "Motorista";
constexpr const char* kShopMarker = "avatar1";

// The built-in trucks' left front door as rigging swings it (Euler degrees, local): the enter sequence and the
// truck's own door component pull the same way.
constexpr Vec3 kOpenDoor{0, 50, 0};
constexpr Vec3 kDoorClosed{0, 0, 0};

// The centre is set at half the height, 0.9, so the capsule spans 0 to 1.8 above the root and the
// root's origin lies at the feet.
constexpr float kCapsuleRadius = 0.3f, kCapsuleHeight = 1.8f;  // metres
// The fixed point the seat-follow pivot tracks: the hips, so that seated the hips sit on the truck's seat pivot.
constexpr float kSeatedPoint = 0.95f;
// Height above the root of the point the follow camera tracks.
constexpr float kCameraTarget = 1.4f;
constexpr float kFollowDistance = 4;

// Null when there is no visual or it carries no clip set, so the caller can ask for every clip
// without checking first.
std::shared_ptr<const engine::AnimationClip> clip(GameObject* visual, const char* name) {
    auto* set = visual ? visual->getComponent<engine::AnimationClipSet>() : nullptr;
    return set ? set->find(name) : nullptr;
}

// Returns an object in every case. Without the library or the model it is an empty "Visual" with
// no Animator, which lets buildTemplate carry on with a driver that is merely not drawn.
GameObject* buildVisual(engine::Scene& scene, GameObject& root) {
    auto* library = scene.engine().service<engine::ContentLibrary>();
    const engine::ModelData* model = library ? library->model(kModel) : nullptr;
    if (!model) {
        engine::Log::warning("driver model missing from the content folder; the driver is drawn as nothing");
        return scene.createObject("Visual", &root);
    }
    GameObject* visual = engine::ModelBuilder::build(scene, *model, "Visual");
    visual->setParent(&root, false);
    // The clips are matched by position, not by name, so this order must follow the fields of
    // DriverAnimator::Clips.
    DriverAnimator::Clips clips{clip(visual, "Idle"),        clip(visual, "Walk"),        clip(visual, "Run"),
                                clip(visual, "OpenDoor"),    clip(visual, "SitAndDrive"), clip(visual, "GetOut")};
    visual->addComponent<engine::Animator>()->controller = DriverAnimator::controller(clips);
    return visual;
}

// The common base of the controls: an anchored rectangle with a coloured image, to which joystick
// and roundButton add their own component.
GameObject* element(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* g = parent.scene().createObject(name, &parent);
    g->addComponent<engine::RectTransform>()->place(anchor, position, size);
    g->addComponent<engine::Image>()->color = color;
    return g;
}

// A faint 200 by 200 pad with an 80 by 80 knob in its middle. The stick is given the knob's
// rectangle as its handle, so the knob has to exist before that assignment.
engine::Joystick* joystick(GameObject& canvas, const char* name, Vec2 anchor, Vec2 position) {
    GameObject* pad = element(canvas, name, anchor, position, {200, 200}, {1, 1, 1, 0.25f});
    auto* stick = pad->addComponent<engine::Joystick>();
    GameObject* knob = element(*pad, "Handle", {0.5f, 0.5f}, {0, 0}, {80, 80}, {1, 1, 1, 0.6f});
    stick->handle = knob->getComponent<engine::RectTransform>();
    return stick;
}

// The button component sits on the same object as the coloured image, with the text as a child of
// the same 150 by 90 size.
engine::Button* roundButton(GameObject& canvas, const char* name, Vec2 anchor, Vec2 position, const char* text,
                            Color colour) {
    GameObject* g = element(canvas, name, anchor, position, {150, 90}, colour);
    widgets::label(*g, "Text", {0, 0}, {150, 90}, text, 24);
    return g->addComponent<engine::Button>();
}

// Carries the canvas and the five buttons that addViews wires up. The joysticks and the jump and
// run buttons are not here because buildControls gives them straight to the character input.
struct OnFootControls {
    GameObject* canvas = nullptr;
    engine::Button *camera = nullptr, *calca = nullptr, *pele = nullptr, *camiseta = nullptr, *sapato = nullptr;
};

// Placed clear of what the driving HUD keeps shown on foot (positions are of the corner at the anchor): the two
// joysticks in the bottom corners where the driving pedals and arrows were, the enter button above the look
// joystick, jump and run beside it, the camera and the four skin buttons in a row across the middle band.
OnFootControls buildControls(GameObject& root, engine::CharacterInput& input) {
    OnFootControls c;
    c.canvas = root.scene().createObject("UI_Canvas_AmbuloInputs_Joysticks", &root);
    auto* canvas = c.canvas->addComponent<engine::Canvas>();
    canvas->sortOrder = 5;
    canvas->referenceResolution = {1920, 1080};
    input.controlsCanvas = canvas;
    // The offsets leave gaps between neighbours. The look pad covers 20 to 220 from the bottom, so
    // the enter button starts at 240; it covers 30 to 230 from the right, so jump and run start at
    // 270. Jump ends at 110 and run starts at 130.
    input.moveJoystick = joystick(*c.canvas, "MoveJoystick", {0, 0}, {30, 20});
    input.lookJoystick = joystick(*c.canvas, "LookJoystick", {1, 0}, {-30, 20});
    input.jumpButton = roundButton(*c.canvas, "JumpButton", {1, 0}, {-270, 20}, "Pular", {0.95f, 0.8f, 0.2f, 0.7f});
    input.runButton = roundButton(*c.canvas, "RunButton", {1, 0}, {-270, 130}, "Correr", {0.3f, 0.85f, 0.4f, 0.7f});
    engine::Button* enter = roundButton(*c.canvas, "btnEntrarCaminhao", {1, 0}, {-30, 240}, "Entrar",
                                        {0.2f, 0.45f, 0.75f, 0.9f});
    // Starts hidden. It is kept in neither `input` nor the returned record, so code that shows it
    // has to look it up in the hierarchy.
    enter->gameObject().setActive(false);
    const Color skin{0.15f, 0.2f, 0.28f, 0.8f};
    // The row steps by 160 for buttons 150 wide, which leaves 10 between them: 300 to 450, then
    // 460 to 610, and so on.
    c.camera = roundButton(*c.canvas, "BtnCamera", {0, 0}, {300, 380}, "Câmera", skin);
    c.camiseta = roundButton(*c.canvas, "BtnCamiseta", {0, 0}, {460, 380}, "Camiseta", skin);
    c.pele = roundButton(*c.canvas, "BtnPele", {0, 0}, {620, 380}, "Pele", skin);
    c.calca = roundButton(*c.canvas, "btnCalca", {0, 0}, {780, 380}, "Calça", skin);
    c.sapato = roundButton(*c.canvas, "BtnSapato", {0, 0}, {940, 380}, "Sapato", skin);
    return c;
}

// The named items of the model, in order, then one empty entry (wear nothing of that kind).
ClothingSelector::Items items(GameObject* visual, std::initializer_list<const char*> names) {
    // Names the model lacks are skipped and leave no gap, so positions depend on what was found:
    // with only Bone2 present the list is Bone2, then the empty entry. A null `visual` gives the
    // empty entry alone.
    ClothingSelector::Items out;
    for (const char* n : names)
        if (GameObject* g = visual ? visual->find(n) : nullptr) out.emplace_back(g);
    out.emplace_back();
    return out;
}

// Puts one component per kind of clothing on the root and gives it the model's pieces. The names
// have to match the model's object names exactly, as an unmatched one is dropped without a
// message.
void addClothes(GameObject& root, GameObject* visual) {
    root.addComponent<PlayerData>();
    auto* bone = root.addComponent<Bone>();
    bone->Bones = items(visual, {"Bone1", "Bone2"});
    auto* sapatos = root.addComponent<Sapatos>();
    // The left and right lists use the same order, so with all four shoes in the model an index
    // stands for the same pair in both.
    sapatos->SapatoEsquerdo = items(visual, {"SapatoEsquerdo1", "SapatoEsquerdo2"});
    sapatos->SapatoDireito = items(visual, {"SapatoDireito1", "SapatoDireito2"});
    root.addComponent<Camisetas>()->Camisetass = items(visual, {"Camiseta1", "Camiseta2", "Camiseta3"});
    root.addComponent<Bermuda>()->Bermudass = items(visual, {"Bermuda1", "Bermuda2"});
    auto* oculos = root.addComponent<Oculos>();
    oculos->oculos = items(visual, {"Oculos1", "Oculos2"});
    // With both pairs of glasses in the model the list is Oculos1, Oculos2, empty; index 2 is then
    // the empty entry, and the template's choice is no glasses. Adding a third pair means raising
    // this to 3.
    oculos->Index = 2;
    auto* mochila = root.addComponent<Mochila>();
    mochila->mochila = items(visual, {"Mochila1", "Mochila2"});
    // The same reckoning as for the glasses: after two backpacks, entry 2 is the one for wearing
    // none.
    mochila->Index = 2;
    root.addComponent<Relogio>()->relogio = items(visual, {"Relogio1", "Relogio2"});
}

// The shared material of that name on the model's body, or null.
std::shared_ptr<engine::Material> material(GameObject* visual, const std::string& name) {
    if (!visual) return nullptr;
    // The first match is returned as the shared pointer itself, not a copy, so a texture set on it
    // later shows on each renderer that uses the material.
    for (auto* r : visual->getComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        for (const auto& m : r->sharedMaterials())
            if (m && m->name == name) return m;
    return nullptr;
}

// Both components go on the controls canvas, under the still inactive template. That matters for
// VkSkinsPlayer, whose awake reads the button fields once: they must be filled before the object
// first becomes active.
void addViews(GameObject* visual, const OnFootControls& controls, engine::VirtualCamera& vcam) {
    auto* change = controls.canvas->addComponent<ChangeCamPlayer>();
    change->visual = visual;
    change->btnCamera = controls.camera;
    // This is the third-person rig from buildRig, whatever the field's name suggests.
    change->camPrimeiraPessoa = &vcam;
    auto* skins = controls.canvas->addComponent<VkSkinsPlayer>();
    skins->btnCalca = controls.calca;
    skins->BtnPele = controls.pele;
    skins->BtnCamiseta = controls.camiseta;
    skins->BtnSapato = controls.sapato;
    // A material the model lacks stays null here, and a picture picked for it later is loaded but
    // assigned to nothing.
    skins->Mcalca = material(visual, "Mcalca");
    skins->Mpele = material(visual, "Mpele");
    skins->Mcamiseta = material(visual, "Mcamiseta");
    skins->Msapato = material(visual, "Msapato");
}

// The camera object is a child of the root and follows `target`, another child, so the rig belongs
// to the driver's own hierarchy.
engine::VirtualCamera* buildRig(GameObject& root, GameObject& target) {
    auto* vcam = root.scene().createObject("CameraPlayer", &root)->addComponent<engine::VirtualCamera>();
    vcam->follow = &target;
    vcam->fieldOfView = 55;
    engine::ThirdPersonFollow* body = vcam->addThirdPersonFollow();
    body->cameraDistance = kFollowDistance;
    body->damping = {0.1f, 0.25f, 0.3f};
    // No sideways shift: the camera stays in line with its target, at the follow distance.
    body->shoulderOffset = {};
    return vcam;
}

// Puts the whole driver together under one root. The visual comes before the parts that search it
// (animator, clothes, materials), and the input before the controls that fill its joystick and
// button fields.
GameObject* buildTemplate(engine::Scene& scene) {
    GameObject* root = scene.createObject(kTemplate);
    // Switched off before any component is added, so that none of them starts up on the template
    // itself or with half of its fields set.
    root->setActive(false);
    root->setTag("Player");
    auto* controller = root->addComponent<DriverController>();
    auto* capsule = root->addComponent<engine::CapsuleCollider>();
    capsule->setRadius(kCapsuleRadius);
    capsule->setHeight(kCapsuleHeight);
    capsule->setCenter({0, kCapsuleHeight / 2, 0});
    auto* body = root->addComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the physics step does not push the driver or make it fall.
    body->setKinematic(true);
    body->setUseGravity(false);
    auto* input = root->addComponent<engine::CharacterInput>();
    controller->input = input;
    controller->minPitch = -40;
    controller->maxPitch = 60;

    GameObject* visual = buildVisual(scene, *root);
    GameObject* target = scene.createObject("CameraTarget", root);
    target->transform().setLocalPosition({0, kCameraTarget, 0});
    controller->cameraTarget = target;
    GameObject* seated = scene.createObject("PontoSentado", root);
    seated->transform().setLocalPosition({0, kSeatedPoint, 0});
    controller->pivotPlayerSentado = seated;
    // Starts at the same height as PontoSentado, 0.95 above the root, so the two points coincide
    // until the pivot is moved.
    scene.createObject(DriverController::kPivotName, root)->transform().setLocalPosition({0, kSeatedPoint, 0});

    auto* parts = root->addComponent<PlayerComponents>();
    parts->PlayerController = controller;
    parts->Camera = target;
    parts->ColliderPlayer = capsule;
    // Null when the model was missing, since buildVisual adds no Animator then.
    parts->Anim = visual->getComponent<engine::Animator>();
    auto* enterExit = root->addComponent<EnterExitSystem>();
    // The same pair of angles that the truck's door uses; change them only together, or the door
    // would be pulled two ways.
    enterExit->OpenDoor = kOpenDoor;
    enterExit->DoorClosed = kDoorClosed;
    addClothes(*root, visual);

    OnFootControls controls = buildControls(*root, *input);
    controller->hudPlayer = controls.canvas->getComponent<engine::Canvas>();
    addViews(visual, controls, *buildRig(*root, *target));
    return root;
}

// Makes one line of the shop menu and writes its two new buttons into `left` and `right`, which
// are the menu component's own fields. `kind` only names the objects: "Bone" gives LinhaBone,
// LeftBone and RightBone, while `label` is the text shown.
GameObject* browseRow(GameObject& menu, const char* kind, const char* label, float y, HudLojaRoupa::ButtonRef& left,
                      HudLojaRoupa::ButtonRef& right) {
    GameObject* row = widgets::panel(menu, std::string("Linha") + kind, {0, y}, {520, 80}, colours::card);
    widgets::label(*row, "Nome", {0, 0}, {280, 70}, label, 30);
    left = widgets::button(*row, std::string("Left") + kind, {-200, 0}, {90, 64}, "<", colours::button);
    right = widgets::button(*row, std::string("Right") + kind, {200, 0}, {90, 64}, ">", colours::button);
    return row;
}

// Fills the shop fields of `d` that placeClothesShop reads later. Menu and prompt are separate
// panels on one canvas, so either can be shown while the other is hidden.
void buildShop(DriverScene& d, engine::Scene& scene) {
    GameObject* canvas = widgets::canvas(scene, "CanvasLojaRoupas", 6);
    d.hudLoja = canvas->addComponent<HudLojaRoupa>();
    HudLojaRoupa& h = *d.hudLoja;
    GameObject* menu = widgets::panel(*canvas, "MenuLojaRoupas", {-600, 0}, {580, 900}, colours::panel);
    widgets::label(*menu, "Titulo", {0, 400}, {540, 70}, "Loja de Roupas", 40);
    // Rows are 80 high and 90 apart, from 300 down to -240, which leaves 10 between them; a
    // further row at -330 would run into the save and exit buttons at -370.
    browseRow(*menu, "Bone", "Boné", 300, h.LeftBone, h.RightBone);
    browseRow(*menu, "Sapato", "Sapatos", 210, h.LeftSapato, h.RightSapato);
    browseRow(*menu, "Camiseta", "Camiseta", 120, h.LeftCamiseta, h.RightCamiseta);
    browseRow(*menu, "Bermuda", "Bermuda", 30, h.LeftBermuda, h.RightBermuda);
    browseRow(*menu, "Oculos", "Óculos", -60, h.LeftOculos, h.RightOculos);
    browseRow(*menu, "Mochila", "Mochila", -150, h.LeftMochila, h.RightMochila);
    browseRow(*menu, "Relogio", "Relógio", -240, h.LeftRelogio, h.RightRelogio);
    h.SaveGameCloth = widgets::button(*menu, "SaveGameCloth", {-130, -370}, {220, 80}, "Salvar", colours::button);
    h.sairLojaRoupa = widgets::button(*menu, "sairLojaRoupa", {130, -370}, {220, 80}, "Sair", colours::remove);
    h.MenuLojaRoupas = menu;
    // Hidden only as an object: the component sits on the canvas, which stays active, and reaches
    // the menu through its field.
    menu->setActive(false);

    d.message = widgets::panel(*canvas, "MensagemLojaRoupas", {0, 300}, {700, 200}, colours::panel);
    widgets::label(*d.message, "Texto", {0, 45}, {660, 70}, "Loja de Roupas", 36);
    d.btnOpenMenu = widgets::button(*d.message, "Btn_Open_Menu", {0, -45}, {300, 80}, "Abrir Loja", colours::button);
    d.message->setActive(false);
    // Hidden whenever the shop menu opens or closes.
    d.cameraPersonagem = scene.createObject("CameraPersonagem");
    d.cameraPersonagem->setActive(false);
}

}  // namespace

// Uses the same constant that buildVisual looks up, so the reported name and the requested one
// cannot drift apart.
std::vector<std::string> driverModelNames() { return {kModel}; }

DriverScene buildDriverScene(engine::Scene& scene, const PresentationScene& records) {
    DriverScene d;
    d.playerPrefab = buildTemplate(scene);
    // Gives "Motorista(Clone)_save.txt". The middle part has to equal the suffix a copy's name
    // receives, or the name would not match the file of the copies.
    d.clothesFileName = std::string(kTemplate) + "(Clone)_save.txt";
    // Without a main camera `camPlayer` stays null, so users of the record have to check it.
    if (records.mainCamera) {
        d.camPlayer = records.mainCamera->addComponent<engine::CameraBrain>();
        // Off at first, so the driver's virtual camera does not take over the main camera until
        // the brain is enabled.
        d.camPlayer->setEnabled(false);
    }
    buildShop(d, scene);
    return d;
}

// Adds the marker and the trigger component to a zone that already exists. The interface pointers
// in `d` come from buildShop, so buildDriverScene must have run first.
TriggerLojaRoupas* placeClothesShop(const DriverScene& d, GameObject& zone, HUDGame* hud) {
    GameObject* marker = zone.scene().createObject("MarcadorLojaRoupas", &zone);
    marker->transform().setLocalPosition({0, 3.6f, 0});
    auto* sprite = marker->addComponent<engine::SpriteRenderer>();
    // Without the library or the picture the marker object is still made, only with no sprite, and
    // the shop works as usual.
    if (auto* library = zone.scene().engine().service<engine::ContentLibrary>())
        if (auto picture = library->picture(kShopMarker)) sprite->sprite = picture->texture();
    sprite->size = {2, 2};
    // Its creation binds the open button, so the fields are set while the zone is switched off.
    const bool active = zone.activeSelf();
    zone.setActive(false);
    auto* loja = zone.addComponent<TriggerLojaRoupas>();
    loja->Message = d.message;
    loja->Btn_Open_Menu = d.btnOpenMenu;
    loja->hudgame = hud;
    loja->hudCloth = d.hudLoja;
    loja->sprite = sprite;
    loja->cameraPersonagem = d.cameraPersonagem;
    // Restores the zone's earlier state. If it was on, the component starts up here with its six
    // fields set; if it was off, that waits until the zone is switched on.
    zone.setActive(active);
    return loja;
}

}  // namespace game
