#pragma once
// Holds the body to its connected body (or the world) in the pose they have when the joint is built.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    JointParams params() const override;
};

}  // namespace engine
