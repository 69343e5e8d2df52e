#include "game/trucks/DriveStartPanels.h"

#include <string>

#include "engine/character/CharacterInput.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/driver/PlayerComponents.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SpawnSelect.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace colours = widgets::colours;

namespace {

// Places of our own, beside the drive starts' spawn point (metres): three trucks side by side, each driver by
// the cab's left door.
constexpr Vec3 kLocaisProprios{-20, 0.6f, 400};
constexpr float kEntreVagas = 12;
constexpr Vec3 kMotoristaAoLado{-2.5f, 0.4f, 3};

void buildMenu(DriveStartPanels& d, engine::Scene& scene, SelecaoCarro& selecao) {
    d.menuSelecaoSpawn = widgets::canvas(scene, "MenuSelecaoSpawn", 30);
    widgets::fullPanel(*d.menuSelecaoSpawn, "Fundo", Color(0, 0, 0, 0.45f));
    GameObject* box = widgets::panel(*d.menuSelecaoSpawn, "Caixa", {0, 0}, {720, 520}, colours::panel);
    widgets::translated(*box, "Titulo", {0, 200}, {680, 70},
                        {"Onde deixar o caminhão?", "Where should the truck wait?", "¿Dónde dejar el camión?"}, 36);
    d.locais = widgets::panel(*box, "Locais", {0, -40}, {680, 360}, Color(0, 0, 0, 0));
    d.locais->getComponent<engine::Image>()->raycastTarget = false;
    d.spawnSelect = d.menuSelecaoSpawn->addComponent<SpawnSelect>();
    d.spawnSelect->spawn = &selecao;
    selecao.spawnPlayer = d.spawnSelect;
    d.menuSelecaoSpawn->setActive(false);
}

std::vector<GameObject*> ownPlaces(engine::Scene& scene) {
    std::vector<GameObject*> out;
    GameObject* holder = scene.createObject("LocaisSpawnProprios");
    for (int i = 0; i < 3; ++i) {
        GameObject* place = scene.createObject("SpawnCaminhao" + std::to_string(i + 1), holder);
        place->transform().setPosition(kLocaisProprios + Vec3{kEntreVagas * float(i), 0, 0});
        scene.createObject("Caminhao", place);
        scene.createObject("Motorista", place)->transform().setLocalPosition(kMotoristaAoLado);
        out.push_back(place);
    }
    return out;
}

GameObject* element(engine::Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size,
                    Color colour) {
    GameObject* g = scene.createObject(name, &parent);
    g->addComponent<engine::RectTransform>()->place(anchor, at, size);
    g->addComponent<engine::Image>()->color = colour;
    return g;
}

engine::Joystick* joystick(engine::Scene& scene, GameObject& canvas, const char* name, Vec2 anchor, Vec2 at) {
    GameObject* pad = element(scene, canvas, name, anchor, at, {200, 200}, Color(1, 1, 1, 0.25f));
    auto* stick = pad->addComponent<engine::Joystick>();
    GameObject* knob = element(scene, *pad, "Handle", {0.5f, 0.5f}, {0, 0}, {80, 80}, Color(1, 1, 1, 0.6f));
    knob->getComponent<engine::Image>()->raycastTarget = false;
    stick->handle = knob->getComponent<engine::RectTransform>();
    return stick;
}

// The on-foot controls, over the driving HUD in the places of the driving controls it hides on foot: walk at the
// bottom left, look at the bottom right, the enter button above the look pad (shown by the truck's entry point).
void buildJoysticks(engine::Scene& scene, GameObject& driver, engine::CharacterInput& input) {
    GameObject* canvas = scene.createObject("UI_Canvas_AmbuloInputs_Joysticks", &driver);
    auto* c = canvas->addComponent<engine::Canvas>();
    c->referenceResolution = {1920, 1080};
    c->sortOrder = 12;
    input.controlsCanvas = c;
    input.moveJoystick = joystick(scene, *canvas, "MoveJoystick", {0, 0}, {30, 20});
    input.lookJoystick = joystick(scene, *canvas, "LookJoystick", {1, 0}, {-30, 20});
    auto* enter = widgets::translatedButton(*canvas, "btnEntrarCaminhao", {0, 0}, {260, 90},
                                            {"Entrar", "Get in", "Entrar"}, colours::button);
    enter->getComponent<engine::RectTransform>()->place({1, 0}, {-30, 240}, {260, 90});
    enter->gameObject().setActive(false);
}

// A plain upright figure (1.8 m) on a capsule, walking through the engine's character controller.
GameObject* buildDriverTemplate(engine::Scene& scene) {
    GameObject* holder = scene.createObject("ModelosMotorista");
    holder->setActive(false);
    GameObject* driver = scene.createObject("PlayerPrefab", holder);
    driver->setTag("Player");
    GameObject* body = scene.createObject("Corpo", driver);
    body->transform().setLocalPosition({0, 0.9f, 0});
    body->addComponent<engine::MeshFilter>(engine::MeshShapes::box({0.5f, 1.8f, 0.35f}));
    auto material = std::make_shared<engine::Material>(engine::Shader::find(engine::Shader::kStandard), "Motorista");
    material->color = Color(0.85f, 0.55f, 0.2f, 1);
    body->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    auto* capsule = driver->addComponent<engine::CapsuleCollider>();
    auto* input = driver->addComponent<engine::CharacterInput>();
    auto* controller = driver->addComponent<DriverController>();
    controller->input = input;
    GameObject* target = scene.createObject("CameraTarget", driver);
    target->transform().setLocalPosition({0, 1.5f, 0});
    controller->cameraTarget = target;
    auto* parts = driver->addComponent<PlayerComponents>();
    parts->PlayerController = controller;
    parts->ColliderPlayer = capsule;
    driver->addComponent<EnterExitSystem>();
    buildJoysticks(scene, *driver, *input);
    return driver;
}

}  // namespace

DriveStartPanels buildDriveStartPanels(engine::Scene& scene, SelecaoCarro& selecao) {
    DriveStartPanels d;
    buildMenu(d, scene, selecao);
    setSpawnPlaces(d, ownPlaces(scene));
    d.playerPrefab = buildDriverTemplate(scene);
    selecao.playerPrefab = d.playerPrefab;
    return d;
}

void setSpawnPlaces(DriveStartPanels& d, const std::vector<GameObject*>& places) {
    if (!d.locais || !d.spawnSelect) return;
    while (d.locais->childCount() > 0) d.locais->scene().destroyImmediate(d.locais->child(0));
    engine::Ref<SpawnSelect> chooser = d.spawnSelect;
    const float step = 110;
    float y = step * float(places.size() - 1) / 2;
    int n = 0;
    for (GameObject* place : places) {
        if (!place) continue;
        const std::string numero = std::to_string(++n);
        const std::string pt = "Vaga " + numero, en = "Spot " + numero, es = "Plaza " + numero;
        auto* b = widgets::translatedButton(*d.locais, "BtnLocal" + numero, {0, y}, {520, 90},
                                            {pt.c_str(), en.c_str(), es.c_str()}, colours::button);
        engine::Ref<GameObject> truck = place->find("Caminhao"), driver = place->find("Motorista");
        b->onClick.addPersistentListener([chooser, truck, driver] {
            if (!chooser) return;
            if (truck) chooser->selectSpawn(truck.get());
            if (driver) chooser->spawnPlayer(driver.get());
        });
        y -= step;
    }
}

}  // namespace game
