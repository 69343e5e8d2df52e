/*
 * Builds a small world, a HUD, a traffic spawner and driving controls, then the game's settings
 * panels, and joins them. The panels come back as one struct, whose quality part also goes to the
 * HUD and gets its own sky colour. Wiring comes last because it takes the sun, the main camera,
 * the spawner and the controls, which must exist by then.
 */
#include "apps/game/testscenes/SettingsScene.h"

#include <memory>
#include <string>

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/vehicle/MobileInput.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/SceneWidgets.h"
#include "game/presentation/scene_settings.h"
#include "game/scene/SceneWiring.h"

using namespace engine;

namespace {

void box(Scene& scene, const std::string& name, Vec3 position, Vec3 size, Color color, Vec3 euler = {}) {
    GameObject* g = scene.createObject(name);
    g->transform().setPosition(position);
    g->transform().setEulerAngles(euler);
    g->addComponent<MeshFilter>(MeshShapes::box(size));
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard), name);
    material->color = color;
    g->addComponent<MeshRenderer>()->setSharedMaterial(material);
}

void world(Scene& scene) {
    box(scene, "Ground", {0, -0.1f, 0}, {400, 0.2f, 400}, {0.45f, 0.5f, 0.35f});
    // The ground's top is at y = 0 and this slab rises 2 cm above it, so the two surfaces do not
    // flicker through each other.
    box(scene, "Road", {0, 0.01f, 0}, {8, 0.02f, 400}, {0.55f, 0.55f, 0.57f});
    // Spans z 4.8 to 7.2, ahead of the trailer, which ends at 4.25. The camera stands at z = -16,
    // so it sees the trailer's rear first.
    box(scene, "Cab", {0, 1.6f, 6}, {2.5f, 3.0f, 2.4f}, {0.75f, 0.12f, 0.1f});
    box(scene, "Trailer", {0, 2.0f, 0}, {2.5f, 3.6f, 8.5f}, {0.85f, 0.85f, 0.88f});
    // A dark bar across the sky: its slanted edges show the steps of one sample against eight.
    box(scene, "Bar", {-7, 6, 10}, {9, 0.5f, 0.5f}, {0.1f, 0.1f, 0.12f}, {0, 0, 23});
    GameObject* cameraObject = scene.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<Camera>()->fieldOfView = 60;
    cameraObject->transform().setPosition({2.5f, 5, -16});
    // Aimed after it is moved, because the direction depends on the camera's position.
    cameraObject->transform().lookAt({0, 1.5f, 2});
}

// The driving controls' steering wheel and two arrows, shown on a canvas of their own.
MobileInput* controls(Scene& scene) {
    GameObject* canvas = game::widgets::canvas(scene, "VehicleControls", 10);
    auto* input = canvas->addComponent<MobileInput>();
    GameObject* wheel = game::widgets::panel(*canvas, "Volante", {-700, -330}, {260, 260}, {0.1f, 0.1f, 0.1f, 0.8f});
    input->steeringWheel = wheel->addComponent<SteeringWheel>();
    GameObject* left = game::widgets::panel(*canvas, "SetaEsquerda", {-800, -380}, {140, 140}, {0.2f, 0.5f, 0.9f, 0.9f});
    input->leftArrow = left->addComponent<EventTrigger>();
    GameObject* right = game::widgets::panel(*canvas, "SetaDireita", {-600, -380}, {140, 140}, {0.2f, 0.5f, 0.9f, 0.9f});
    input->rightArrow = right->addComponent<EventTrigger>();
    // The arrows take up part of the wheel's place, so they start hidden and the wheel is shown
    // alone.
    left->setActive(false);
    right->setActive(false);
    return input;
}

}  // namespace

void buildSettingsTestScene(Scene& scene) {
    // Must run before the wiring below, which finds the light by the name "Sun" and uses it
    // without a null test.
    lightTestScene(scene, {0.53f, 0.73f, 0.90f, 1}, 0.3f);
    world(scene);
    auto* hud = scene.createObject("HUD")->addComponent<game::HUDGame>();
    // Added without lanes, to give the traffic setting something to act on.
    auto* spawner = scene.createObject("Traffic")->addComponent<TrafficSpawner>();
    MobileInput* input = controls(scene);
    game::SettingsScene settings = game::buildSettingsScene(scene);
    hud->quality = settings.quality;
    settings.quality->skybox->color = kSettingsSceneSky;
    // Camera::main relies on the "MainCamera" tag that world() sets.
    game::wireSettings(settings, {scene.find("Sun")->getComponent<Light>(), Camera::main(scene), spawner, input});
}
