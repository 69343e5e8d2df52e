/*
 * Writes a slider's value to a text every frame, if both are set; as a whole number 2.5 reads "2"
 * and 3.5 reads "4".
 */
#include "game/presentation/SliderValue.h"

#include <cstdio>

#include "engine/core/Math.h"

namespace game {

std::string SliderValue::label(float value, bool inteiro) {
    if (inteiro) return std::to_string(int(engine::math::roundToEven(value)));
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

void SliderValue::update() {
    if (slider && texto) texto->setText(label(slider->value(), numInteiro));
}

}  // namespace game
