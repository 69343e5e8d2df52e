#include "engine/physics/FixedJoint.h"

namespace engine {

JointSpec FixedJoint::params() const {
    JointSpec s = baseSpec();  // every motion locked
    s.keepRelativePose = true;
    return s;
}

}  // namespace engine
