#pragma once
// The workshop's menu and its handling sliders: mass and sway, and the four suspension slider groups the HUD
// binding connects. The zone shows and hides the menu and binds the mass slider.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class HUDOficina : public engine::Component {
public:
    engine::Ref<engine::GameObject> oficinaMenu;
    engine::Ref<engine::Slider> slideMass;
    engine::Ref<engine::Slider> slideBalanco;
    std::vector<engine::Ref<engine::Slider>> slideSuspFrente, slideSuspTras, slideCambageFrente, slideCambageTras;
};

}  // namespace game
