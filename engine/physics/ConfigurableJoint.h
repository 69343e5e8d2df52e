#pragma once
// A joint with each of the six motions locked, limited or free. The joint frame's X axis is `axis` and its Y
// axis `secondaryAxis`, both in the body's local frame; the motions are along and about these axes.
#include "engine/physics/Joint.h"

namespace engine {

class ConfigurableJoint : public Joint {
public:
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    // Metres from the rest position, for every limited linear motion.
    float linearLimit = 0;
    // Degrees. X has a low and a high limit, Y and Z one limit each way.
    float lowAngularXLimit = 0, highAngularXLimit = 0;
    float angularYLimit = 0, angularZLimit = 0;
    JointSpring linearSpring, angularSpring;
    Vec3 axis = Vec3::right();
    Vec3 secondaryAxis = Vec3::up();

    JointParams params() const override;
};

}  // namespace engine
