#pragma once
// A paint panel's colour picker: its current colour is the colour of its binding's material, read with alpha 1.
// Before the picker was first shown a set colour is ignored and the material's colour becomes the starting one.
#include "engine/core/Ref.h"
#include "engine/ui/ColorPicker.h"

namespace game {

class Zeptar_ExampleScript;

class Tintwell : public engine::ColorPicker {
public:
    engine::Ref<Zeptar_ExampleScript> colorCar;

    engine::Color currentColor() override;
    void setCurrentColor(engine::Color c) override;

private:
    // The material's colour with alpha 1, or nothing when no material is bound.
    bool materialColor(engine::Color& out) const;
};

}  // namespace game
