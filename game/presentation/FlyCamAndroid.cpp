/*
 * awake() seeds yaw and pitch from the scene's rotation; from then on step() rebuilds the rotation
 * from those two each frame, so a rotation set elsewhere is overwritten.
 */
#include "game/presentation/FlyCamAndroid.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void FlyCamAndroid::awake() {
    const engine::Vec3 e = transform().eulerAngles();
    yaw = e.y;
    // Read back in [0, 360): a look up of 10° reads 350°.
    pitch = e.x > 180 ? e.x - 360 : e.x;
}

void FlyCamAndroid::update() {
    const engine::Vec2 move = moveJoystick ? moveJoystick->direction() : engine::Vec2{};
    const engine::Vec2 look = lookJoystick ? lookJoystick->direction() : engine::Vec2{};
    step(move, look, engine().time().deltaTime);
}

void FlyCamAndroid::step(engine::Vec2 move, engine::Vec2 look, float dt) {
    yaw += look.x * lookSpeed;
    // Negative pitch looks up, hence the subtraction: from 0, a full upward push at lookSpeed 2
    // gives -2.
    pitch = std::clamp(pitch - look.y * lookSpeed, -kMaxPitch, kMaxPitch);
    engine::Transform& t = transform();
    t.setRotation(engine::Quat::euler(pitch, yaw, 0));
    // The rotation is set first, so forward() and right() already include this frame's turn.
    t.translate((t.forward() * move.y + t.right() * move.x) * (moveSpeed * dt));
}

}  // namespace game
