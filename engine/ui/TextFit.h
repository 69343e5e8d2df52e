#pragma once
// How a label too long for its rectangle is fitted: it shrinks, down to a floor, until its laid-out text fits;
// past the floor the painter cuts it at the rectangle instead of drawing over its neighbours.
#include <functional>

#include "engine/core/Math.h"

namespace engine::ui {

// A label never shrinks below this share of its own font size.
constexpr float kMinTextScale = 0.6f;

// The largest factor in [minScale, 1] for the font sizes at which the text, laid out by `measure` (the width
// and height of the text at that factor, in the units of `box`), fits in `box`; minScale when none fits.
// `measure` must not shrink as the factor grows.
float fitTextScale(Vec2 box, const std::function<Vec2(float scale)>& measure, float minScale = kMinTextScale);

}  // namespace engine::ui
