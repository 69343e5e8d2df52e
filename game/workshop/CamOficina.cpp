/*
 * Drives the selection and the camera from two joysticks in one pass after the frame's updates:
 * the selection is re-read from the placement controls and moved, then yaw and pitch are turned
 * and the camera eases towards the point they give. Both angles persist between frames, so the
 * orbit follows them and not the camera's actual rotation.
 */
#include "game/workshop/CamOficina.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/workshop/MoveScaleRotateItems.h"

namespace game {

using engine::Vec3;

namespace {
// An angle of 350 becomes -10, which the pitch limits keep; left at 350 it would be clamped to 80.
float comSinal(float graus) { return graus > 180 ? graus - 360 : graus; }
}  // namespace

void CamOficina::start() {
    if (!cameraTransform)
        if (auto* main = engine::Camera::main(scene())) cameraTransform = &main->gameObject();
    // Its own selection, empty until the first late update: the first orbit starts at yaw 0 and pitch 15.
    if (objetoSelecionado) {
        yaw = objetoSelecionado->transform().eulerAngles().y;
        pitch = 15;
    }
}

void CamOficina::lateUpdate() {
    MoveScaleRotateItems* m = movement.get();
    objetoSelecionado = m ? m->objetoSelecionado.get() : nullptr;
    engine::GameObject* sel = objetoSelecionado.get();
    if (!sel) return;
    const float dt = engine().time().deltaTime;
    engine::Transform& alvo = sel->transform();
    if (auto* j = moveJoystick.get()) {
        const Vec3 direcao = alvo.rotation() * Vec3(j->horizontal(), 0, j->vertical());
        alvo.setPosition(alvo.position() + direcao * (velocidadeMovimento * dt));
    }
    if (auto* j = lookJoystick.get()) {
        yaw += j->horizontal() * lookSpeed * dt;
        pitch -= j->vertical() * lookSpeed * dt;
    }
    pitch = std::clamp(pitch, pitchMin, pitchMax);
    engine::GameObject* camObj = cameraTransform.get();
    if (!camObj) return;
    engine::Transform& cam = camObj->transform();
    const Vec3 centro = alvo.position();
    const Vec3 desejada = centro + engine::Quat::euler(pitch, yaw, 0) * offset;
    // The weight is a share of the remaining gap: with 5 and a 0.02 s frame the camera covers a
    // tenth of it, so it slows as it arrives.
    cam.setPosition(engine::math::lerp(cam.position(), desejada, dt * suavizacao));
    cam.lookAt(centro);
}

// The selection set here lasts until the next lateUpdate copies the one from `movement`; the
// angles stay.
void CamOficina::DefinirObjetoAlvo(engine::GameObject* novoObjeto) {
    objetoSelecionado = novoObjeto;
    if (!cameraTransform) return;
    const Vec3 e = cameraTransform->transform().eulerAngles();
    yaw = e.y;
    pitch = comSinal(e.x);
}

}  // namespace game
