#pragma once
// The driving camera, on the camera's scene object. `Normal` orbits `target` under one-finger drags, zooms with
// a two-finger pinch and backs off while a `vehicleMask` object lies behind the target; `Fixed` stays where it
// was entered and turns to follow the target; `Hood` sits at the hood pivot and looks around. Gestures count
// only inside the touch area and never when they begin over an interface element. Angles are degrees,
// distances world units, times game seconds. The pivots are weak handles: a destroyed truck's read as empty.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/presentation/CameraMode.h"

namespace game {

class HUDGame;
class TouchAreaCamera;

class camera : public engine::Component {
public:
    engine::Ref<engine::GameObject> HoodCameraPV;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> cam;
    // The driver model, hidden in `Hood`.
    engine::Ref<engine::GameObject> modeloVisual;
    engine::Ref<TouchAreaCamera> touchArea;
    engine::Ref<HUDGame> hud;
    // Read once before the first frame, then written by the distance slider.
    float distance = 5;
    float minDistance = 2;
    float maxDistance = 10;
    float zoomSpeed = 0.1f;  // per pixel of pinch
    float currentDistance = 5;
    float rotationSpeed = 20;
    float rotationX = 10;  // added to the target's yaw
    float rotationY = 50;
    float minRotationY = 2;
    float maxRotationY = 60;
    engine::Ref<engine::Button> btnUp, btnDown, btnLeft, btnRight, btnForward, btnBackward;
    float moveStep = 0.1f;
    // Bounds of the pivot's local position.
    float minY = -2, maxY = 5;
    float minX = -3, maxX = 3;
    float minZ = -3, maxZ = 3;
    engine::Vec2 lastTouchPosition;  // pixels
    bool isRotating = false;
    bool isZooming = false;
    bool validRotationTouch = false;
    engine::Ref<engine::GameObject> lastTarget;
    CameraMode cameraMode = CameraMode::Normal;
    engine::Vec3 fixedCamPos;
    engine::Quat fixedCamRot;
    engine::Vec3 savedPos;
    engine::Quat savedRot;
    float lastModeChangeTime = 0;
    float _currentHoodRotationX = 0;
    float _currentHoodRotationY = 0;
    uint32_t vehicleMask = 0;  // one bit per layer
    float sphereRadius = 0.5f;
    float expandSpeed = 10;  // per second
    float returnSpeed = 5;
    float currentDynamicDistance = 5;

    static constexpr float alturaAlvo = 1.6f;  // local height of the pivot set by ajustarCam
    static constexpr float dragThreshold = 10;  // pixels
    static constexpr float modeLockout = 0.5f;  // seconds after a mode switch without drags

    // The set-up, before the first frame also while the component is off: the buttons and the slider it binds
    // act whether or not the component is on.
    void awake() override;
    // Switches the engine camera on, so the driving view draws from the first time the component is switched
    // on; switching the component off leaves the camera drawing, still, for whoever moves it next.
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    void changeCamera();
    // Unclamped.
    void distanciaCam(float value);
    void ajustarCam();
    void SetPersonagemVisivel(bool visivel);
    void iniciarPosicao();
    // The pivot in use moved by `direction` × moveStep, each local coordinate kept in its bounds.
    void movePivot(engine::Vec3 direction);

private:
    void snapToTarget();
    void dragRotation();
    void pinchZoom();
    void beginDrag(const engine::Touch& t);
    void moveDrag(const engine::Touch& t);
    bool insideTouchArea(engine::Vec2 screen) const;
    bool overInterface(const engine::Touch& t) const;
    void placeNormal();
    void setFieldOfView(float degrees);
    void leaveParent();
};

}  // namespace game
