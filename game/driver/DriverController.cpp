#include "game/driver/DriverController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace game {

void DriverController::update() {
    CharacterController::update();
    GameObject* pivot = pivotPlayerArmature.get();
    GameObject* point = pivotPlayerSentado.get();
    if (pivot && point) pivot->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
}

void DriverController::onDestroy() {
    if (GameObject* pivot = ownedPivot_.get(); pivot && !pivot->isChildOf(gameObject())) scene().destroy(pivot);
}

void DriverController::inicializarPlayer() {
    if (online) {
        input = nullptr;
        setEnabled(false);
    } else {
        setUpCamera();
    }
    takePivot();
}

void DriverController::setUpCamera() {
    if (!mainCamera) mainCamera = taggedMainCamera();
    GameObject* cam = mainCamera.get();
    if (!cam) return;
    cam->setActive(true);
    // Shown, as an active camera object is: the driving camera switches its camera on only while it drives, and
    // the on-foot rig moves the camera without switching it.
    if (auto* view = cam->getComponent<Camera>()) view->setEnabled(true);
    Canvas* hud = hudPlayer.get();
    if (hud && hud->renderMode == Canvas::RenderMode::ScreenSpaceCamera) hud->worldCamera = cam->getComponent<Camera>();
}

// The tagged camera may be switched off (another view was on): it is found anyway, and switched on.
GameObject* DriverController::taggedMainCamera() {
    GameObject* found = nullptr;
    scene().walk([&](GameObject& g) {
        if (g.compareTag("MainCamera")) found = &g;
        return found == nullptr;
    }, true);
    return found;
}

// The pivot cannot stay inside the driver: entering parents the driver under it. It moves to the scene root
// keeping its world pose, and no driver takes another driver's pivot.
void DriverController::takePivot() {
    GameObject* pivot = ownPivot();
    if (pivot) {
        pivot->setParent(nullptr, true);
        ownedPivot_ = pivot;
    } else {
        pivot = freePivotInScene();
    }
    if (pivot) pivotPlayerArmature = pivot;
}

GameObject* DriverController::ownPivot() {
    GameObject* found = nullptr;
    gameObject().walk([&](GameObject& g) {
        if (&g != &gameObject() && g.name() == kPivotName) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* DriverController::freePivotInScene() {
    std::vector<DriverController*> drivers = scene().findObjectsOfType<DriverController>(true);
    auto takenByAnother = [&](GameObject& g) {
        for (DriverController* d : drivers)
            if (d != this && (d->pivotPlayerArmature.get() == &g || d->ownedPivot_.get() == &g || g.isChildOf(d->gameObject())))
                return true;
        return false;
    };
    GameObject* found = nullptr;
    scene().walk([&](GameObject& g) {
        if (g.name() == kPivotName && !takenByAnother(g)) found = &g;
        return found == nullptr;
    });
    return found;
}

}  // namespace game
