#pragma once
// The workshop's controls. Only the four suspension slider groups the HUD binding connects exist so far.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class HUDOficina : public engine::Component {
public:
    std::vector<engine::Ref<engine::Slider>> slideSuspFrente, slideSuspTras, slideCambageFrente, slideCambageTras;
};

}  // namespace game
