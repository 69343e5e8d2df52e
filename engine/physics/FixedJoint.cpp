#include "engine/physics/FixedJoint.h"

namespace engine {

JointParams FixedJoint::params() const {
    JointParams s = baseParams();  // every motion locked
    s.keepRelativePose = true;
    return s;
}

}  // namespace engine
