/*
 * Supplies `Bones` to the shared browsing; BoneLeft and BoneRight also save, while ActiveBone and
 * DeactivateBone only switch objects.
 */
#pragma once
// The driver's caps (see ClothingSelector).
#include "game/driver/ClothingSelector.h"

namespace game {

class Bone : public ClothingSelector {
public:
    Items Bones;

    void ActiveBone() { showCurrent(); }
    void DeactivateBone() { hideAll(); }
    void BoneLeft() { previous(); }
    void BoneRight() { next(); }

protected:
    const Items& items() const override { return Bones; }
};

}  // namespace game
