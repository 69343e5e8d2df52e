#include "engine/physics/ConfigurableJoint.h"

namespace engine {

JointSpec ConfigurableJoint::params() const {
    JointSpec s = baseSpec();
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
