#pragma once
// The workshop camera, on only during an accessory placement: after every frame it slides the selection under
// the move joystick (along the selection's own heading), orbits it under the look joystick and brings the
// camera towards the orbit point, looking at the selection. Angles are degrees, rates per second.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

namespace game {

class MoveScaleRotateItems;

class CamOficina : public engine::Component {
public:
    engine::Ref<MoveScaleRotateItems> movement;
    engine::Ref<engine::Joystick> moveJoystick;
    engine::Ref<engine::Joystick> lookJoystick;
    // Copied from `movement` after every frame.
    engine::Ref<engine::GameObject> objetoSelecionado;
    float velocidadeMovimento = 5;  // world units per second per unit of joystick value
    // The camera's object; the main camera's when the scene gives none.
    engine::Ref<engine::GameObject> cameraTransform;
    engine::Vec3 offset{0, 2, -5};
    float lookSpeed = 100;  // degrees per second per unit of joystick value
    float suavizacao = 5;
    float yaw = 0;
    float pitch = 15;  // kept within -20..80

    static constexpr float pitchMin = -20, pitchMax = 80;

    void start() override;
    void lateUpdate() override;

    // Orbits `novoObjeto` from the camera's current heading; the pitch is read as a signed angle, so a camera
    // looking up gives a negative pitch.
    void DefinirObjetoAlvo(engine::GameObject* novoObjeto);
};

}  // namespace game
