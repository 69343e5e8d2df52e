#pragma once
// The stock figure's skeleton and clips, shared by the models built on it (the driver). Our space: the figure
// stands on the origin facing +Z, its left side at -X; a positive turn about X swings a hanging limb back.
#include <string>
#include <utility>
#include <vector>

#include "tools/fbxgen/ModelDesc.h"

namespace fbxgen {

// "Hips" 0.95 m above the feet, with the bones listed at figureModel().
NodeDesc figureSkeleton();
// Keys turning `node` about X only: (seconds, degrees).
ChannelDesc turnsX(std::string node, std::vector<std::pair<float, float>> keys);
// "Idle", 2 s of breathing, and "Walk", one stride a second.
ClipDesc figureIdle();
ClipDesc figureWalk();

}  // namespace fbxgen
