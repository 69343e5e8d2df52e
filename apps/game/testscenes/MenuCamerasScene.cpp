/*
 * Sets out a ground, a display block and a ring of markers, then two cameras that share the screen
 * by time. The tour camera gets its poses and fade bars and stays active throughout, while the
 * orbit camera's object is switched on and off over it. A small component makes that switch from
 * the engine's clock and reads both cameras' state for the label. The scene builder fills in that
 * component's references last, once the objects exist.
 */
#include "apps/game/testscenes/MenuCamerasScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "apps/game/testscenes/SceneLighting.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/MenuCameraOrbit.h"
#include "game/presentation/SceneWidgets.h"

using namespace engine;

namespace {

// A box centred on its object: four vertices per face, so each face is lit flat.
std::shared_ptr<Mesh> box(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // The side axis must not be parallel to the normal, or the cross product would be zero:
        // faces pointing up or down take X, the others Y.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 v = cross(n, u);
        const auto base = uint32_t(mesh->positions.size());
        for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            // Works on a cube from -1 to 1 and scales by the half size. For size {2.5, 3, 8} and
            // normal +X, u is +Y and v is +Z, so the first corner {1, -1, -1} becomes {1.25, -1.5,
            // -4}.
            const Vec3 p = n + u * a + v * b;
            mesh->positions.push_back({p.x * h.x, p.y * h.y, p.z * h.z});
            mesh->normals.push_back(n);
        }
        // Indices count from this face's first vertex. As v is cross(n, u), the corners run the
        // same way round the normal on all six faces.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    return mesh;
}

GameObject* solid(Scene& scene, const std::string& name, Vec3 at, Vec3 size, Color colour) {
    GameObject* g = scene.createObject(name);
    g->transform().setPosition(at);
    g->addComponent<MeshFilter>(box(size));
    // A new material per object, so that setting its colour leaves the others alone.
    auto material = std::make_shared<Material>(Shader::find(Shader::kStandard));
    material->color = colour;
    g->addComponent<MeshRenderer>()->setSharedMaterial(material);
    return g;
}

// Shows the tour and the orbit in turn, and says which.
class MenuCamerasShow : public Component {
public:
    Ref<game::MenuCamera> tour;
    Ref<GameObject> orbit;
    Ref<Text> label;

    void update() override {
        const float cycle = kMenuCamerasTourSeconds + kMenuCamerasOrbitSeconds;
        // The cycle is 15 s: at 20 s the remainder is 5, which is still the tour, and at 22 s it
        // is 7, which is the orbit.
        const bool orbiting = std::fmod(float(engine().time().time), cycle) >= kMenuCamerasTourSeconds;
        // Switched on a change of phase, not on each frame.
        if (orbit && orbit->activeSelf() != orbiting) orbit->setActive(orbiting);
        if (!label) return;
        if (!orbiting && tour) {
            // The index counts from 0 and the pose objects' names from 1, so index 0 shows as pose
            // 1, the object "Pose1".
            label->setText("MenuCamera: pose " + std::to_string(tour->checkpointAtual + 1));
        } else if (auto* o = orbit ? orbit->getComponent<game::MenuCameraOrbit>() : nullptr) {
            label->setText(o->timeSinceLastInteraction >= o->delayBeforeAutoRotate ? "MenuCameraOrbit: girando"
                                                                                  : "MenuCameraOrbit: parada");
        }
    }
};

}  // namespace

void buildMenuCamerasScene(Scene& scene) {
    lightTestScene(scene, {0.55f, 0.70f, 0.90f, 1}, 0.35f);
    solid(scene, "Chao", {0, -0.1f, 0}, {200, 0.2f, 200}, {0.35f, 0.55f, 0.30f, 1});
    GameObject* spot = solid(scene, "Vitrine", {0, 1.5f, 0}, {2.5f, 3, 8}, {0.80f, 0.15f, 0.12f, 1});
    const Color markers[] = {{0.9f, 0.8f, 0.1f, 1}, {0.1f, 0.4f, 0.9f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.2f, 0.7f, 1}};
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn per marker, at a radius of 22. Marker 2 stands at about {0, 2, 22},
        // and markers four apart face each other in the same colour.
        const float a = float(i) * 0.785398f;
        solid(scene, "Marco" + std::to_string(i), {std::cos(a) * 22, 2, std::sin(a) * 22}, {3, 4, 3}, markers[i % 4]);
    }

    GameObject* ui = game::widgets::canvas(scene, "Overlay", 0);
    // The tour's overlays: two black bars at the top and bottom of the screen.
    std::vector<Image*> bars;
    for (float y : {0.0f, 1.0f}) {
        auto* bar = game::widgets::image(*ui, y == 0 ? "FaixaBaixo" : "FaixaCima", {0, 0}, {0, 140});
        bar->getComponent<RectTransform>()->place({0.5f, y}, {0, 0}, {0, 140});
        // place() takes a single anchor point, so the stretch across the full width is set after
        // it.
        bar->getComponent<RectTransform>()->anchorMin.x = 0;
        bar->getComponent<RectTransform>()->anchorMax.x = 1;
        bar->preserveAspect = false;
        // Starts transparent, so the bars stay unseen until the tour fades them in.
        bar->color = Color(0, 0, 0, 0);
        bar->raycastTarget = false;
        bars.push_back(bar);
    }
    auto* label = game::widgets::label(*ui, "Camera", {0, 480}, {1200, 70}, "", 40);

    GameObject* tourObject = scene.createObject("MenuCamera");
    tourObject->setTag("MainCamera");
    tourObject->addComponent<Camera>();
    auto* tour = tourObject->addComponent<game::MenuCamera>();
    const std::pair<Vec3, Vec3> poses[] = {{{-28, 10, -28}, {15, 45, 0}}, {{30, 6, -5}, {8, 280, 0}},
                                           {{0, 25, 30}, {35, 180, 0}}};
    for (size_t i = 0; i < std::size(poses); ++i) {
        GameObject* pose = scene.createObject("Pose" + std::to_string(i + 1));
        pose->transform().setPosition(poses[i].first);
        pose->transform().setEulerAngles(poses[i].second);
        tour->checkpoints.push_back(pose);
    }
    for (Image* bar : bars) tour->fadeImage.push_back(bar);

    GameObject* orbitObject = scene.createObject("OrbitCamera");
    // The tour camera keeps the default depth and is not switched off, so the orbit camera needs a
    // higher one to be drawn over it.
    orbitObject->addComponent<Camera>()->depth = 1;
    auto* orbit = orbitObject->addComponent<game::MenuCameraOrbit>();
    orbit->target = spot;
    orbit->distance = 16;
    // Off at first because the cycle opens with the tour; MenuCamerasShow turns it on.
    orbitObject->setActive(false);

    auto* show = scene.createObject("MenuCamerasShow")->addComponent<MenuCamerasShow>();
    show->tour = tour;
    show->orbit = orbitObject;
    show->label = label;
}
