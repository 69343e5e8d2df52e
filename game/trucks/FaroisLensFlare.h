#pragma once
// The headlight flares follow the headlights: each frame every flare object is shown when the last light of
// `lightFarol` is enabled and hidden when it is not (rigging fills both lists from the low-beam group).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class FaroisLensFlare : public engine::Component {
public:
    std::vector<engine::Ref<engine::Light>> lightFarol;
    // The inactive flare copies under the headlights.
    std::vector<engine::Ref<engine::GameObject>> faroisFrontais;

    void update() override;
};

}  // namespace game
