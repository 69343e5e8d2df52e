/*
 * Builds a small solid level, a character with its figure and touch controls, and a camera rig
 * that follows it. Input flows from the joysticks and buttons through CharacterInput to
 * CharacterController, which feeds the figure's animator. The controller and the virtual camera
 * share one target object on the character, which ties the view to the controls. The character and
 * its input come before the figure and the controls, which are attached to them, and the lighting
 * comes before the sun is turned.
 */
#include "apps/game/testscenes/OnFootScene.h"

#include <memory>
#include <string>

#include "apps/game/testscenes/FigureScene.h"
#include "apps/game/testscenes/SceneLighting.h"
#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/character/CharacterController.h"
#include "engine/character/CharacterInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A box of the given size centred on its object, with flat normals.
std::shared_ptr<Mesh> boxMesh(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            // The three axes are taken in turn, so u cross v gives the normal. For the negative
            // side v is flipped together with n, which keeps the winding facing out.
            const Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3] * sign;
            const uint32_t base = uint32_t(mesh->positions.size());
            for (auto [su, sv] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
                // For the ground's size {40, 1, 40} the half size is {20, 0.5, 20}. On its lower
                // face n is -Y, u is +Z and v is -X, so the first corner {1, -1, -1} becomes {20,
                // -0.5, -20}.
                mesh->positions.push_back(scale(n + u * float(su) + v * float(sv), h));
                mesh->normals.push_back(n);
            }
            // Wound to face out in our left-handed space.
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    return mesh;
}

GameObject* solidBox(Scene& scene, const std::string& name, Vec3 at, Vec3 size, Color color) {
    GameObject* g = scene.createObject(name);
    g->transform().setPosition(at);
    g->addComponent<MeshFilter>(boxMesh(size));
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard), name);
    material->color = color;
    g->addComponent<MeshRenderer>()->setSharedMaterial(material);
    // The collider takes the same size as the mesh, so the character meets what is drawn. Change
    // both together.
    g->addComponent<BoxCollider>()->setSize(size);
    return g;
}

void buildLevel(Scene& scene) {
    // One metre thick and centred at -0.5, so the top lies at y = 0. The upright boxes are centred
    // at half their height to stand on it, for example 0.75 for the 1.5 m box.
    solidBox(scene, "Chao", {0, -0.5f, 0}, {40, 1, 40}, {0.45f, 0.55f, 0.4f});
    solidBox(scene, "Caixa", {2.5f, 0.75f, 6}, {1.5f, 1.5f, 1.5f}, {0.8f, 0.25f, 0.2f});
    solidBox(scene, "Degrau", {-4, 0.1f, 6}, {3, 0.2f, 3}, {0.6f, 0.6f, 0.65f});
    GameObject* ramp = solidBox(scene, "Rampa", {-9, 0, 6}, {3, 0.2f, 8}, {0.6f, 0.6f, 0.65f});
    // A negative pitch lifts the +Z end. Half the length is 4 m, so that end rises about 4 x sin
    // 15° = 1.04 m and the near end sinks as far below the ground, which lets the character walk
    // on without a ledge.
    ramp->transform().setRotation(Quat::euler(-15, 0, 0));
    solidBox(scene, "Parede", {0, 1.5f, 14}, {12, 3, 0.5f}, {0.75f, 0.7f, 0.6f});
}

// "Walk" while the controller's speed is above 0.1 m/s, "Idle" otherwise, a fifth of a second between them.
std::shared_ptr<AnimatorController> onFootController(const AnimationClipSet& clips) {
    auto c = std::make_shared<AnimatorController>();
    const int idle = c->addState("Idle", clips.find("Idle"));
    const int walk = c->addState("Walk", clips.find("Walk"));
    // The parameter names must match those the character controller feeds. The transitions below
    // depend on "Speed" alone.
    c->addFloat("Speed");
    c->addBool("Grounded", true);
    c->addTransition(idle, walk, 0.2f).whenAbove("Speed", 0.1f);
    c->addTransition(walk, idle, 0.2f).whenBelow("Speed", 0.1f);
    return c;
}

// The stock figure, feet at the character's origin and facing its forward, fed by the controller.
void buildFigure(Scene& scene, GameObject& character) {
    // Without the stock figure the character still walks, just unseen.
    GameObject* figure = loadStockFigure(scene, kOnFootFigure);
    if (!figure) return;
    // With false the figure keeps its local placement, so it moves from the scene root to the
    // character's own origin and heading.
    figure->setParent(&character, false);
    if (auto* clips = figure->getComponent<AnimationClipSet>())
        figure->addComponent<Animator>()->controller = onFootController(*clips);
}

GameObject* element(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                    Color color) {
    GameObject* g = scene.createObject(name, parent);
    g->addComponent<RectTransform>()->place(anchor, position, size);
    g->addComponent<Image>()->color = color;
    return g;
}

Joystick* joystick(Scene& scene, GameObject* canvas, const char* name, Vec2 anchor, Vec2 position) {
    GameObject* pad = element(scene, canvas, name, anchor, position, {220, 220}, {1, 1, 1, 0.25f});
    auto* stick = pad->addComponent<Joystick>();
    // Parented to the pad and anchored at its middle, so the knob rests in the centre.
    GameObject* knob = element(scene, pad, "Handle", {0.5f, 0.5f}, {0, 0}, {90, 90}, {1, 1, 1, 0.6f});
    stick->handle = knob->getComponent<RectTransform>();
    return stick;
}

void buildControls(Scene& scene, CharacterInput& input) {
    GameObject* root = scene.createObject("UI_Canvas_AmbuloInputs_Joysticks");
    // The positions and sizes below are in units of this 1280 x 720 layout.
    root->addComponent<Canvas>()->referenceResolution = {1280, 720};
    input.controlsCanvas = root->getComponent<Canvas>();
    input.moveJoystick = joystick(scene, root, "MoveJoystick", {0, 0}, {60, 60});
    // Anchored to the bottom right corner, so offsets into the screen are negative in x, as for
    // the two buttons.
    input.lookJoystick = joystick(scene, root, "LookJoystick", {1, 0}, {-60, 60});
    GameObject* jump = element(scene, root, "JumpButton", {1, 0}, {-320, 60}, {110, 110}, {0.95f, 0.8f, 0.2f, 0.7f});
    input.jumpButton = jump->addComponent<Button>();
    // 130 units above the jump button, which is 110 high, so a gap of 20 is left between them.
    GameObject* run = element(scene, root, "RunButton", {1, 0}, {-320, 190}, {110, 110}, {0.3f, 0.85f, 0.4f, 0.7f});
    input.runButton = run->addComponent<Button>();
}

}  // namespace

void buildOnFootScene(Scene& scene) {
    buildLevel(scene);

    GameObject* character = scene.createObject(kOnFootCharacter);
    character->setTag("Player");
    auto* input = character->addComponent<CharacterInput>();
    auto* controller = character->addComponent<CharacterController>();
    controller->input = input;
    GameObject* target = scene.createObject("CameraTarget", character);
    // Raised 1.4 m so that the camera follows the upper body and not the feet.
    target->transform().setLocalPosition({0, 1.4f, 0});
    controller->cameraTarget = target;
    // Pitch limits in degrees.
    controller->minPitch = -40;
    controller->maxPitch = 60;
    buildFigure(scene, *character);
    buildControls(scene, *input);

    auto* vcam = scene.createObject(kOnFootVirtualCamera)->addComponent<VirtualCamera>();
    vcam->follow = target;
    vcam->fieldOfView = 55;
    ThirdPersonFollow* body = vcam->addThirdPersonFollow();
    body->cameraDistance = 4;
    body->damping = {0.1f, 0.25f, 0.3f};
    // No sideways offset: the camera sits straight behind the target.
    body->shoulderOffset = {};

    GameObject* main = scene.createObject("Main Camera");
    main->setTag("MainCamera");
    main->addComponent<Camera>();
    main->addComponent<CameraBrain>();
    controller->mainCamera = main;

    // This call creates the object named "Sun", so it must come before the search that turns it.
    lightTestScene(scene, kOnFootSky, 0.3f);
    // From behind the camera's shoulder: the camera starts looking along +Z.
    if (GameObject* sun = scene.find("Sun")) sun->transform().setEulerAngles({45, 30, 0});
}
