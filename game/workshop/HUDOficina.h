#pragma once
// The workshop's controls. Only the handling sliders exist so far: mass and sway, and the four suspension
// slider groups the HUD binding connects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class HUDOficina : public engine::Component {
public:
    engine::Ref<engine::Slider> slideMass;
    engine::Ref<engine::Slider> slideBalanco;
    std::vector<engine::Ref<engine::Slider>> slideSuspFrente, slideSuspTras, slideCambageFrente, slideCambageTras;
};

}  // namespace game
