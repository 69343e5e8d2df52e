/*
 * Eases the camera towards a point behind and above its target, then aims it slightly above the
 * target's position.
 */
#include "engine/vehicle/FollowCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void FollowCamera::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Transform& tt = t->transform();
    Vec3 flatBack = tt.forward();
    // Without the vertical part, a target pitching on a slope does not swing the camera up or
    // down.
    flatBack.y = 0;
    flatBack = flatBack.normalized();
    Vec3 wanted = tt.position() - flatBack * distance + Vec3::up() * height;
    float dt = engine().time().deltaTime;
    Transform& self = transform();
    self.setPosition(dt > 0 ? math::smoothDamp(self.position(), wanted, velocity_, smoothTime, dt) : wanted);
    self.lookAt(tt.position() + Vec3::up() * 1.5f);
}

}  // namespace engine
