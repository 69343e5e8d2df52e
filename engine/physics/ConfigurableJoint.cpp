/*
 * Copies the joint's fields over the shared ones from baseParams into one plain JointParams value.
 * The motion array's order matters: linear x, y, z at 0 to 2, then angular x, y, z at 3 to 5.
 */
#include "engine/physics/ConfigurableJoint.h"

namespace engine {

JointParams ConfigurableJoint::params() const {
    JointParams s = baseParams();
    JointMotion motions[6] = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
    for (int i = 0; i < 6; ++i) s.motion[i] = motions[i];
    s.linearLimit = linearLimit;
    s.lowAngularXLimit = lowAngularXLimit;
    s.highAngularXLimit = highAngularXLimit;
    s.angularYLimit = angularYLimit;
    s.angularZLimit = angularZLimit;
    s.linearSpring = linearSpring;
    s.angularSpring = angularSpring;
    s.axis = axis;
    s.secondaryAxis = secondaryAxis;
    return s;
}

}  // namespace engine
