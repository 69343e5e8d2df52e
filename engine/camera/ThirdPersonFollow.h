#pragma once
// The body of a virtual camera that follows its target from behind: from the target's position it goes by
// `shoulderOffset` (in the target's frame), then back along the target's forward by `cameraDistance`, and takes
// the target's rotation. At distance 0 it is the first-person view. Each axis of the target's frame is damped on
// its own: per frame the offset from the goal shrinks by exp(-4.6 dt / damping), about 1 % left after `damping`
// seconds; 0 puts the camera on the goal. A sphere cast from the shoulder point pulls the camera in front of
// what lies between, so the view never goes through a wall.
//
// Units: metres, seconds.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class ThirdPersonFollow {
public:
    float cameraDistance = 3.0f;
    Vec3 damping{0.1f, 0.3f, 0.3f};
    Vec3 shoulderOffset{0, 0.2f, 0};
    float cameraRadius = 0.2f;
    uint32_t cameraCollisionMask = kAllLayers;

    Vec3 shoulderPoint(const Pose& target) const { return target.position + target.rotation * shoulderOffset; }
    // Where the camera goes with no damping and nothing in the way.
    Pose goal(const Pose& target) const;
    // Moves the camera one frame towards the goal (at once with `snap`) and returns its pose this frame. The
    // cast skips `ownBody` (the target's), and is left out without a world.
    Pose advance(const Pose& target, float dt, bool snap, PhysicsWorld* world, const Rigidbody* ownBody);

private:
    Vec3 position_;  // damped, before the pull-in
};

}  // namespace engine
