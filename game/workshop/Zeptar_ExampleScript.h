#pragma once
// A paint panel's binding: its colour picker paints `material`, the current truck's body or glass material. Only
// the colour the HUD binding connects exists so far; metallic and smoothness come with the paint panels.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/ColorPicker.h"

namespace game {

class Zeptar_ExampleScript : public engine::Component {
public:
    engine::Ref<engine::ColorPicker> zeptar;
    std::shared_ptr<engine::Material> material;

    void OnChangeColor(engine::Color color) {
        if (material) material->color = color;
    }
};

}  // namespace game
