/*
 * Turns touches into angles and a distance, and those into a camera pose, in three modes that a
 * button cycles through. `update` handles a changed target first, then the drag, then the pinch;
 * these write the rotation fields and `currentDistance` and leave the pose alone. `lateUpdate`
 * then places the camera from those fields according to `cameraMode`. `lastTarget` links the two:
 * while it differs from `target`, the camera is snapped to the new target instead of being placed
 * by mode.
 */
#include "game/presentation/camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/presentation/ActiveCameraTruck.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/TouchAreaCamera.h"

namespace game {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

void camera::onEnable() {
    if (cam) cam->setEnabled(true);
}

void camera::awake() {
    // Both distances start equal, so the first frames show no easing from the field's default.
    currentDistance = distance;
    currentDynamicDistance = distance;
    if (hud && hud->btnCam) hud->btnCam->onClick.addListener(*this, [this] { changeCamera(); });
    if (touchArea && touchArea->touchAreaImage) touchArea->touchAreaRect = touchArea->touchAreaImage->rectTransform();
    const std::pair<engine::Ref<engine::Button>*, Vec3> moves[] = {
        {&btnUp, {0, 1, 0}},    {&btnDown, {0, -1, 0}},   {&btnLeft, {-1, 0, 0}},
        {&btnRight, {1, 0, 0}}, {&btnForward, {0, 0, 1}}, {&btnBackward, {0, 0, -1}}};
    // Each listener keeps its own copy of the direction, because `moves` is gone once this method
    // returns.
    for (auto [button, direction] : moves)
        if (*button) (*button)->onClick.addListener(*this, [this, d = direction] { movePivot(d); });
    if (hud && hud->sliderDDistanceCam)
        hud->sliderDDistanceCam->onValueChanged.addListener(*this, [this](float v) { distanciaCam(v); });
    // Recording the target here keeps the first `update` from treating it as a change and
    // snapping.
    lastTarget = target;
}

void camera::update() {
    if (!target || !touchArea || !touchArea->touchAreaRect) return;
    // Read again every frame, so a new truck brings its own hood pivot; a target without one
    // leaves the previous pivot in place.
    if (auto* active = target->getComponent<ActiveCameraTruck>(); active && active->pivotHoodCamera)
        HoodCameraPV = active->pivotHoodCamera;
    if (!(target == lastTarget)) {
        snapToTarget();
        lastTarget = target;
    }
    dragRotation();
    pinchZoom();
}

void camera::dragRotation() {
    const engine::Input& in = engine().input();
    // `lastModeChangeTime` starts at 0, so drags are also ignored during the first half second of
    // game time.
    if (float(engine().time().time) - lastModeChangeTime < modeLockout) return;
    // `pinchZoom` runs after this and clears `isZooming`, so the first one-finger frame after a
    // pinch is still skipped.
    if (cameraMode == CameraMode::Fixed || in.touchCount() != 1 || isZooming) return;
    const engine::Touch& t = in.touches()[0];
    switch (t.phase) {
        case engine::TouchPhase::Began: beginDrag(t); break;
        case engine::TouchPhase::Moved:
            if (validRotationTouch) moveDrag(t);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: isRotating = false; break;
        case engine::TouchPhase::Stationary: break;
    }
}

void camera::beginDrag(const engine::Touch& t) {
    // Decided once, when the finger lands: a drag that starts validly goes on even if it later
    // leaves the area or crosses a button.
    validRotationTouch = insideTouchArea(t.position) && !overInterface(t);
    if (!validRotationTouch) return;
    isRotating = false;
    lastTouchPosition = t.position;
}

void camera::moveDrag(const engine::Touch& t) {
    if (!isRotating) {
        // `lastTouchPosition` stays at the landing point until the threshold is passed, so slow
        // movement adds up and the first step includes those pixels.
        if ((t.position - lastTouchPosition).length() <= dragThreshold) return;
        isRotating = true;
        rotationY = transform().eulerAngles().x;
    }
    const Vec2 d = t.position - lastTouchPosition;
    lastTouchPosition = t.position;
    const float step = rotationSpeed * engine().time().deltaTime;
    if (cameraMode == CameraMode::Hood) {
        _currentHoodRotationX = std::clamp(_currentHoodRotationX + d.x * step, -45.0f, 45.0f);
        _currentHoodRotationY = std::clamp(_currentHoodRotationY - d.y * step, -30.0f, 30.0f);
    } else {
        rotationX += d.x * step;
        rotationY = std::clamp(rotationY - d.y * step, minRotationY, maxRotationY);
    }
}

// Needs `touchAreaRect` to be set, which `update` checks before any gesture code runs. The
// conversion must come first in the condition, as it fills `local`.
bool camera::insideTouchArea(Vec2 screen) const {
    const engine::RectTransform& area = *touchArea->touchAreaRect;
    Vec2 local;
    return area.screenPointToLocalPoint(screen, local) && area.rect().contains(local);
}

// The touch area's own image must not be a raycast target, or every touch inside it would count as
// over the interface.
bool camera::overInterface(const engine::Touch& t) const {
    const engine::EventSystem& ui = scene().system<engine::EventSystem>();
    return !ui.raycastAll(t.position).empty() || ui.isPointerOverGameObject(t.fingerId);
}

void camera::pinchZoom() {
    const engine::Input& in = engine().input();
    // `Fixed` is not excluded: a pinch there changes `currentDistance` without moving the camera,
    // and shows once `Normal` is back.
    if (in.touchCount() != 2 || cameraMode == CameraMode::Hood) {
        isZooming = false;
        return;
    }
    isZooming = true;
    const engine::Touch& a = in.touches()[0];
    const engine::Touch& b = in.touches()[1];
    if (!insideTouchArea(a.position) || !insideTouchArea(b.position)) return;
    // Subtracting each finger's delta gives last frame's spacing. Fingers going from 200 to 220
    // pixels apart give (200 - 220) × 0.1 = -2, so a distance of 5 becomes 3.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    const float now = (a.position - b.position).length();
    currentDistance = std::clamp(currentDistance + (before - now) * zoomSpeed, minDistance, maxDistance);
}

// Keeps the side from which the camera already views the target and changes only the distance. If
// the two positions coincide there is no direction, and the camera is put on the target itself.
void camera::snapToTarget() {
    if (!target) return;
    const Vec3 to = target->transform().position();
    Vec3 dir = transform().position() - to;
    dir = dir.length() > 0.00001f ? dir.normalized() : Vec3{};
    transform().setPosition(to + dir * currentDistance);
    transform().lookAt(to);
}

void camera::lateUpdate() {
    if (!target || !(target == lastTarget)) {
        snapToTarget();
        return;
    }
    switch (cameraMode) {
        case CameraMode::Normal: placeNormal(); break;
        case CameraMode::Fixed:
            transform().setPosition(fixedCamPos);
            transform().lookAt(target->transform().position());
            break;
        case CameraMode::Hood:
            // Without a hood pivot the camera keeps its last pose.
            if (!HoodCameraPV) break;
            transform().setPosition(HoodCameraPV->transform().position());
            // Only the pivot's yaw is followed, not its pitch or roll: a pivot at 90 degrees with
            // an offset of 20 looks towards 110.
            transform().setRotation(Quat::euler(_currentHoodRotationY,
                                                HoodCameraPV->transform().eulerAngles().y + _currentHoodRotationX, 0));
            break;
    }
}

void camera::placeNormal() {
    const Vec3 from = target->transform().position();
    const Quat rotation = Quat::euler(rotationY, target->transform().eulerAngles().y + rotationX, 0);
    // This is the reverse of the view direction, so moving along it with the same rotation keeps
    // the target in the centre of the view.
    const Vec3 direction = rotation * Vec3{0, 0, -1};
    const float dt = engine().time().deltaTime;
    engine::RaycastHit hit;
    // The cast length depends on `currentDistance`, not on the eased distance, so backing off does
    // not itself change the result.
    if (scene().system<engine::PhysicsWorld>().sphereCast(from, sphereRadius, direction, hit, currentDistance + 10,
                                                           vehicleMask))
        currentDynamicDistance += expandSpeed * dt;
    else
        currentDynamicDistance += (currentDistance - currentDynamicDistance) * std::clamp(returnSpeed * dt, 0.0f, 1.0f);
    // The lower bound makes zooming out immediate, while zooming in eases: from 5 to 7 jumps to 7,
    // but from 7 to 5 closes gradually. With something behind the target, 5 grows by 10 per second
    // up to 10.
    currentDynamicDistance = std::clamp(currentDynamicDistance, currentDistance, currentDistance + 5);
    transform().setPosition(from + direction * currentDynamicDistance);
    transform().setRotation(rotation);
}

// Cycles `Normal`, `Fixed`, `Hood` and back to `Normal`. The pose saved on leaving `Normal` is put
// back two presses later; with a target, `placeNormal` then computes it anew.
void camera::changeCamera() {
    lastModeChangeTime = float(engine().time().time);
    switch (cameraMode) {
        case CameraMode::Normal:
            savedPos = transform().position();
            savedRot = transform().rotation();
            cameraMode = CameraMode::Fixed;
            fixedCamPos = transform().position();
            fixedCamRot = target ? Quat::lookRotation(target->transform().position() - fixedCamPos) : savedRot;
            leaveParent();
            transform().setPosition(fixedCamPos);
            transform().setRotation(fixedCamRot);
            setFieldOfView(45);
            if (modeloVisual) modeloVisual->setActive(true);
            break;
        case CameraMode::Fixed:
            // The mode advances before the pivot check, so without a hood pivot the field of view
            // and driver model stay as they were, and the next press goes on to `Normal`.
            cameraMode = CameraMode::Hood;
            if (!HoodCameraPV) break;
            leaveParent();
            transform().setPosition(HoodCameraPV->transform().position());
            _currentHoodRotationX = 0;
            // Must match the pitch set just below, or the next `lateUpdate` would make the view
            // jump.
            _currentHoodRotationY = 10;
            transform().setRotation(Quat::euler(10, HoodCameraPV->transform().eulerAngles().y, 0));
            setFieldOfView(75);
            SetPersonagemVisivel(false);
            break;
        case CameraMode::Hood:
            cameraMode = CameraMode::Normal;
            leaveParent();
            transform().setPosition(savedPos);
            transform().setRotation(savedRot);
            setFieldOfView(35);
            SetPersonagemVisivel(true);
            break;
    }
}

void camera::setFieldOfView(float degrees) {
    if (cam) cam->fieldOfView = degrees;
}

void camera::leaveParent() {
    if (transform().parent()) gameObject().setParent(nullptr, true);
}

// `currentDynamicDistance` is left to `placeNormal`, which brings it to the new value.
void camera::distanciaCam(float value) {
    distance = value;
    currentDistance = value;
}

void camera::ajustarCam() {
    if (!target) return;
    Vec3 p = target->transform().localPosition();
    p.y = alturaAlvo;
    target->transform().setLocalPosition(p);
}

// Switches the renderers and leaves the model object active. Needs both a target and a model,
// otherwise nothing changes.
void camera::SetPersonagemVisivel(bool visivel) {
    if (!target || !modeloVisual) return;
    for (auto* r : modeloVisual->getComponentsInChildren<engine::MeshRenderer>()) r->setEnabled(visivel);
    for (auto* r : modeloVisual->getComponentsInChildren<engine::SkinnedMeshRenderer>(true)) r->setEnabled(visivel);
}

// In `Normal` with a target, the next `lateUpdate` replaces this pose.
void camera::iniciarPosicao() {
    transform().setPosition({-293.3f, 1088.33f, 12.275f});
    transform().setRotation(Quat::euler(4.244f, 143.144f, 0));
}

void camera::movePivot(Vec3 direction) {
    engine::GameObject* pivot = cameraMode == CameraMode::Hood ? HoodCameraPV.get() : target.get();
    if (!pivot) return;
    // The step is along the axes of the pivot's parent. All three coordinates are clamped, not
    // just the one moved: x at 2.95 plus 0.1 stops at 3, and a pivot starting out of bounds is
    // pulled in by the first press.
    const Vec3 p = pivot->transform().localPosition() + direction * moveStep;
    pivot->transform().setLocalPosition(
        {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), std::clamp(p.z, minZ, maxZ)});
}

}  // namespace game
