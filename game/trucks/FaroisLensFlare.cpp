#include "game/trucks/FaroisLensFlare.h"

namespace game {

void FaroisLensFlare::update() {
    // Each light in turn sets every flare, so the last one present decides.
    for (const auto& light : lightFarol) {
        if (!light) continue;
        const bool on = light->enabled();
        for (const auto& flare : faroisFrontais) {
            if (flare && flare->activeSelf() != on) flare->setActive(on);
        }
    }
}

}  // namespace game
