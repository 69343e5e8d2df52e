/*
 * Reads the picker's colour from the bound material, falling back to the base picker when there is
 * none; a successful read also makes that colour the starting one.
 */
#include "game/workshop/Tintwell.h"

#include "game/workshop/Zeptar_ExampleScript.h"

namespace game {

// On false, `out` is left unchanged.
bool Tintwell::materialColor(engine::Color& out) const {
    auto m = colorCar ? colorCar->material.lock() : nullptr;
    if (!m) return false;
    out = m->color;
    out.a = 1;
    return true;
}

engine::Color Tintwell::currentColor() {
    engine::Color c;
    if (!materialColor(c)) return ColorPicker::currentColor();
    startingColor = c;
    return c;
}

void Tintwell::setCurrentColor(engine::Color c) {
    if (!hasState()) {
        engine::Color fromMaterial;
        if (materialColor(fromMaterial)) startingColor = fromMaterial;
        return;
    }
    applyState(c, true);
}

}  // namespace game
