/*
 * Moves the camera along a straight line, with one fraction driving position and turn so that both
 * arrive together.
 */
#include "game/driver/CameraPosition.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace game {

void CameraPosition::PosCamera(GameObject& posCamera) {
    GameObject* cam = Camera.get();
    if (!cam) return;
    const Vec3 from = cam->transform().position(), to = posCamera.transform().position();
    const float left = (to - from).length();
    const float step = moveSpeed * engine().time().deltaTime;
    // With 2 m left and a 0.5 m step, t is 0.25; at distance 0 it is 1, which avoids dividing by
    // zero.
    const float t = left <= step || left <= 0 ? 1.0f : step / left;
    cam->transform().setPositionAndRotation(from + (to - from) * t,
                                            Quat::slerp(cam->transform().rotation(), posCamera.transform().rotation(), t));
}

}  // namespace game
