#include "engine/physics/FixedJoint.h"

namespace engine {

JointSpec FixedJoint::spec() const {
    JointSpec s = baseSpec();  // every motion locked
    s.keepRelativePose = true;
    return s;
}

}  // namespace engine
