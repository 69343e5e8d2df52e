#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// One line of text 600 units wide and 40 high at its own size: both grow with the factor.
Vec2 oneLine(float scale) { return {600 * scale, 40 * scale}; }
// 600 units of words wrapped into a box 300 wide: as many lines of 40 as it takes.
Vec2 wrappedInto300(float scale) {
    const float lines = std::ceil(600 * scale / 300);
    return {std::min(600 * scale, 300.0f), lines * 40 * scale};
}
}  // namespace

TEST(TextFit, ShrinksToTheLargestSizeThatFitsButNoFurther) {
    struct Row {
        const char* what;
        Vec2 box;
        Vec2 (*measure)(float);
        float scale;
    };
    const Row rows[] = {
        {"fits as it is", {800, 50}, oneLine, 1},
        {"too wide by a quarter", {480, 50}, oneLine, 0.8f},
        {"too low (half a unit of slack)", {800, 30}, oneLine, 0.7625f},
        {"beyond the floor: cut instead", {100, 50}, oneLine, ui::kMinTextScale},
        {"two wrapped lines fit", {300, 80}, wrappedInto300, 1},
        {"two lines too low: smaller ones fit", {300, 70}, wrappedInto300, 0.88125f},
    };
    for (const Row& r : rows) {
        const float s = ui::fitTextScale(r.box, r.measure);
        EXPECT_NEAR(s, r.scale, 0.002f) << r.what;
        if (s > ui::kMinTextScale) {
            const Vec2 size = r.measure(s);
            EXPECT_LE(size.x, r.box.x + 0.5f) << r.what;
            EXPECT_LE(size.y, r.box.y + 0.5f) << r.what;
        }
    }
}
