// The cameras: the menu camera touring its poses behind the menus, the orbit camera (off in the game scene) and
// the driving camera. Of the enabled engine cameras the deepest draws: the driving camera's is off until its
// component is first switched on, and then draws above the menu cameras.
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/Layers.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/MenuCameraOrbit.h"
#include "game/presentation/SceneWidgets.h"
#include "game/presentation/TouchAreaCamera.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/presentation/scene_presentation.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kTrailerLayer = 10;

// The menu, orbit and driving views draw the world; the minimap layer is not for them.
engine::Camera* addWorldCamera(GameObject& object, float depth) {
    auto* engineCamera = object.addComponent<engine::Camera>();
    engineCamera->depth = depth;
    engineCamera->cullingMask = kWorldCullingMask;
    return engineCamera;
}

// Two views of the world's centre from either side (metres, degrees), until the built-in worlds give map 1's.
void buildMenuCamera(engine::Scene& scene, PresentationScene& p) {
    GameObject* object = scene.createObject("MenuCamera");
    addWorldCamera(*object, 0);
    p.menuCam = object->addComponent<MenuCamera>();
    const std::pair<Vec3, Vec3> poses[] = {{{-30, 12, -30}, {15, 45, 0}}, {{35, 8, 20}, {10, 240, 0}}};
    GameObject* holder = scene.createObject("MenuCameraPoses");
    for (size_t i = 0; i < std::size(poses); ++i) {
        GameObject* pose = scene.createObject("Pose" + std::to_string(i + 1), holder);
        pose->transform().setPosition(poses[i].first);
        pose->transform().setEulerAngles(poses[i].second);
        p.menuPoses.push_back(pose);
        p.menuCam->checkpoints.push_back(pose);
    }
    for (engine::Image* image : p.fadeMenuCamera) p.menuCam->fadeImage.push_back(image);
}

void buildOrbitCamera(engine::Scene& scene, PresentationScene& p) {
    GameObject* object = scene.createObject("OrbitCamera");
    addWorldCamera(*object, 0);
    p.orbit = object->addComponent<MenuCameraOrbit>();
    object->setActive(false);
}

void buildDrivingCamera(engine::Scene& scene, PresentationScene& p) {
    p.mainCamera = scene.createObject("Main Camera");
    p.mainCamera->setTag("MainCamera");
    engine::Camera* engineCamera = addWorldCamera(*p.mainCamera, 1);
    engineCamera->fieldOfView = 35;
    engineCamera->setEnabled(false);
    camera& cam = *p.mainCamera->addComponent<camera>();
    cam.cam = engineCamera;
    cam.hud = p.hudGame;
    cam.touchArea = p.hudGame->hudGeral->getComponent<TouchAreaCamera>();
    cam.distance = p.hudGame->sliderDDistanceCam->value();
    cam.vehicleMask = 1u << kTrailerLayer;
    engine::Ref<engine::Button>* pivots[] = {&cam.btnUp,    &cam.btnDown,    &cam.btnLeft,
                                             &cam.btnRight, &cam.btnForward, &cam.btnBackward};
    for (size_t i = 0; i < std::size(pivots) && i < p.pivotButtons.size(); ++i) *pivots[i] = p.pivotButtons[i];
    cam.setEnabled(false);
    p.cam = &cam;
    p.updateHud->cam = &cam;
}

}  // namespace

void buildCameras(engine::Scene& scene, PresentationScene& p) {
    buildMenuCamera(scene, p);
    buildOrbitCamera(scene, p);
    buildDrivingCamera(scene, p);
}

}  // namespace game
