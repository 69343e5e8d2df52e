/*
 * Builds a ground, a circle of markers, a moving body and two camera set-ups, then joins them
 * through references held by their components. RingRoller drives the body in each physics step,
 * and the chase camera's CameraShake is given that body and its Rigidbody. CameraSwitch keeps one
 * of the two camera objects active, from its start and after each press of the camera button. The
 * body is made before the pivot and the chase camera, since both are placed relative to it.
 */
#include "apps/game/testscenes/CamerasScene.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/AjusteCamera.h"
#include "game/presentation/CamDestroy.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/FlyCamAndroid.h"
#include "game/presentation/SceneWidgets.h"

using namespace engine;

namespace {

constexpr float kRing = 30;  // metres: the radius the body rolls round

// `at` is relative to the parent, or to the world when the parent is null. Each call makes its own
// material, so changing the colour of one box leaves the others alone.
GameObject* solid(Scene& scene, const std::string& name, GameObject* parent, Vec3 at, Vec3 size, Color colour) {
    GameObject* g = scene.createObject(name, parent);
    g->transform().setLocalPosition(at);
    g->addComponent<MeshFilter>(MeshShapes::box(size));
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard));
    material->color = colour;
    g->addComponent<MeshRenderer>()->setSharedMaterial(material);
    return g;
}

// Rolls the body round the ring, speeding up and slowing down over a 12 s cycle, by setting its velocities
// every physics step (no gravity: it glides just above the ground).
class RingRoller : public Component {
public:
    Ref<Rigidbody> body;

    void fixedUpdate() override {
        if (!body) return;
        // The speed swings between 4 and 16 and never reaches zero, so the body doesn't stop or
        // reverse. One cycle is 2 * pi / 0.52, about 12.1 s.
        const float speed = 10 + 6 * std::sin(float(engine().time().fixedTime) * 0.52f);  // metres per second
        body->setVelocity(transform().forward() * speed);
        // Turning at speed / radius keeps the path a circle of the same size while the speed
        // changes: 10 m/s over 30 m is 0.33 rad/s, a lap of about 19 s. Both velocities must use
        // the same speed, or the radius would drift.
        body->setAngularVelocity({0, speed / kRing, 0});
    }
};

// Switches between the free camera and the chase camera, and names the one shown.
class CameraSwitch : public Component {
public:
    Ref<GameObject> flyCamera, chaseCamera;
    Ref<Text> label;

    // Neither camera is switched off while the scene is built, so without this call both would
    // stay active until the first press.
    void start() override { show(false); }
    void toggle() { show(!chase_); }

private:
    // The one place that changes chase_, so the flag that toggle inverts agrees with the cameras
    // and the label.
    void show(bool chase) {
        chase_ = chase;
        if (flyCamera) flyCamera->setActive(!chase);
        if (chaseCamera) chaseCamera->setActive(chase);
        if (label) label->setText(chase ? "CameraShake: perseguição" : "FlyCamAndroid: câmera livre");
    }
    bool chase_ = false;
};

// The parent need not be the canvas itself: joystick passes its pad here to hang the knob under
// it.
GameObject* element(GameObject& canvas, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    GameObject* g = canvas.scene().createObject(name, &canvas);
    g->addComponent<RectTransform>()->place(anchor, position, size);
    g->addComponent<Image>()->color = color;
    return g;
}

// The knob is a child of the pad, anchored at its middle, and is handed to the Joystick as its
// handle. The caller still has to give the returned stick to whatever reads it.
Joystick* joystick(GameObject& canvas, const char* name, Vec2 anchor, Vec2 position) {
    GameObject* pad = element(canvas, name, anchor, position, {260, 260}, {1, 1, 1, 0.25f});
    auto* stick = pad->addComponent<Joystick>();
    GameObject* knob = element(*pad, "Handle", {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 1, 1, 0.6f});
    stick->handle = knob->getComponent<RectTransform>();
    return stick;
}

// Half of the 1.6 m height below y = 0.9 ends at 0.1, just above the ground's top at 0. With
// gravity off and no vertical speed from RingRoller, it keeps that height.
GameObject* rollingBody(Scene& scene) {
    GameObject* body = solid(scene, "Rolante", nullptr, {kRing, 0.9f, 0}, {2.4f, 1.6f, 4.5f}, {0.85f, 0.2f, 0.15f, 1});
    auto* rb = body->addComponent<Rigidbody>();
    rb->setMass(1200);
    rb->setUseGravity(false);
    body->addComponent<RingRoller>()->body = rb;
    return body;
}

void pivotButtons(GameObject& ui, game::AjusteCamera& ajuste) {
    // Pairs each caption with a pointer to the AjusteCamera field that receives its button, so one
    // loop can fill six different fields through `ajuste.*field`. A new direction needs only a new
    // row.
    const std::pair<const char*, game::AjusteCamera::ButtonRef game::AjusteCamera::*> buttons[] = {
        {"Cima", &game::AjusteCamera::btnUp},         {"Baixo", &game::AjusteCamera::btnDown},
        {"Esquerda", &game::AjusteCamera::btnLeft},   {"Direita", &game::AjusteCamera::btnRight},
        {"Frente", &game::AjusteCamera::btnForward},  {"Trás", &game::AjusteCamera::btnBackward}};
    // A step of 170 leaves 10 between buttons 160 wide. The six run from -500 to 350, clear of the
    // camera button at 760.
    float x = -500;
    for (auto [text, field] : buttons) {
        ajuste.*field = game::widgets::button(ui, std::string("Btn") + text, {x, 470}, {160, 64}, text,
                                              game::widgets::colours::button);
        x += 170;
    }
}

}  // namespace

void buildCamerasScene(Scene& scene) {
    lightTestScene(scene, {0.55f, 0.70f, 0.90f, 1}, 0.35f);
    solid(scene, "Chao", nullptr, {0, -0.1f, 0}, {200, 0.2f, 200}, {0.35f, 0.55f, 0.30f, 1});
    for (int i = 0; i < 12; ++i) {
        // The factor is pi / 6, or 30 degrees, so twelve markers close the circle. Marker 3 is at
        // 90 degrees, which puts it at x = 0, z = 38.
        const float a = float(i) * 0.5235988f;
        const Color c = i % 2 ? Color(0.95f, 0.95f, 0.95f, 1) : Color(0.15f, 0.35f, 0.85f, 1);
        solid(scene, "Marco" + std::to_string(i), nullptr, {std::cos(a) * (kRing + 8), 1.5f, std::sin(a) * (kRing + 8)},
              {1.5f, 3, 1.5f}, c);
    }
    GameObject* body = rollingBody(scene);
    // A child of the body, so it travels and turns with it; its position is measured from the
    // body's centre.
    GameObject* pivot = solid(scene, "Pivo", body, {0, 1.1f, 0}, {0.5f, 0.5f, 0.5f}, {0.95f, 0.85f, 0.1f, 1});

    GameObject* ui = game::widgets::canvas(scene, "Overlay", 0);
    auto* label = game::widgets::label(*ui, "Camera", {0, 400}, {1200, 60}, "", 38);

    GameObject* fly = scene.createObject("CameraLivre");
    fly->setTag("MainCamera");
    fly->addComponent<Camera>();
    fly->transform().setPositionAndRotation({0, 18, -55}, Quat::euler(15, 0, 0));
    auto* flyCam = fly->addComponent<game::FlyCamAndroid>();
    flyCam->moveJoystick = joystick(*ui, "MoveJoystick", {0, 0}, {180, 180});
    flyCam->lookJoystick = joystick(*ui, "LookJoystick", {1, 0}, {-180, 180});

    GameObject* rig = scene.createObject("RigPerseguicao");
    GameObject* chase = scene.createObject("CameraPerseguicao", rig);
    chase->addComponent<Camera>()->depth = 1;
    // The point is given in the body's own space, five metres behind it and two above: with the
    // body unturned at (30, 0.9, 0), the camera starts at (30, 2.9, -5).
    chase->transform().setPosition(body->transform().transformPoint({0, 2, -5}));
    auto* shake = chase->addComponent<game::CameraShake>();
    shake->alvo = body;
    shake->rb = body->getComponent<Rigidbody>();
    shake->offset = {0, 3, -9};
    chase->addComponent<game::CamDestroy>();

    auto* ajuste = scene.createObject("AjusteCamera")->addComponent<game::AjusteCamera>();
    ajuste->externalPivot = pivot;
    pivotButtons(*ui, *ajuste);

    // The three references have to be in place before CameraSwitch starts, because its start
    // already uses them. It skips an empty one without an error.
    auto* cameras = scene.createObject("Cameras")->addComponent<CameraSwitch>();
    cameras->flyCamera = fly;
    cameras->chaseCamera = chase;
    cameras->label = label;
    Button* trocar = game::widgets::button(*ui, "BtnCamera", {760, 470}, {220, 64}, "Câmera",
                                           game::widgets::colours::card);
    trocar->onClick.addListener(*cameras, [cameras] { cameras->toggle(); });
}
