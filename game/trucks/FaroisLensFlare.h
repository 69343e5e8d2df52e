#pragma once
// The headlight flares. Only the two lists that rigging fills exist so far.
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
};

}  // namespace game
