#pragma once
// The values every trailer joint takes (the hitch joint and the B-double joints): locked linear motions, free
// angular ones, collision between the joined bodies, never breaking, and the stored 70-degree Y limit, which
// free angular motions never reach.
#include "engine/physics/ConfigurableJoint.h"

namespace game {

constexpr float kTrailerJointAngularYLimit = 70;  // degrees

inline void trailerJointValues(engine::ConfigurableJoint& j) {
    j.enableCollision = true;
    j.breakForce = engine::kInfinity;
    j.breakTorque = engine::kInfinity;
    j.xMotion = j.yMotion = j.zMotion = engine::JointMotion::Locked;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = engine::JointMotion::Free;
    j.angularYLimit = kTrailerJointAngularYLimit;
}

}  // namespace game
