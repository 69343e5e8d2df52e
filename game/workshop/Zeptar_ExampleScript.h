#pragma once
// A paint panel's binding: its colour picker and its metallic and smoothness sliders paint `material`, the
// current truck's body or glass material, which the HUD binding points it at. The material is held weakly: a
// truck that is gone leaves nothing to paint.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Slider.h"

namespace game {

class Tintwell;

class Zeptar_ExampleScript : public engine::Component {
public:
    engine::Ref<Tintwell> zeptar;
    std::weak_ptr<engine::Material> material;
    engine::Ref<engine::Slider> metallicSlider;
    engine::Ref<engine::Slider> smoothnessSlider;

    void start() override;
    // Red, green and blue become `co`'s; the material keeps its alpha (the pickers have no alpha control, and
    // opening the glass panel must not make the glass opaque).
    void OnChangeColor(engine::Color co);
    void UpdateMetallic(float value);
    void UpdateSmoothness(float value);
};

}  // namespace game
