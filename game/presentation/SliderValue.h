#pragma once
// A slider's value label, refreshed every frame: a whole number (halves to the even neighbour) or two decimals.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SliderValue : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> texto;
    bool numInteiro = true;

    void update() override;

    static std::string label(float value, bool inteiro);
};

}  // namespace game
