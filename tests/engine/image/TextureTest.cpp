/*
 * Loads generated JPEGs into textures and checks what a good load, a failed load and a copy leave
 * behind, then builds a sprite over a whole texture.
 */
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

#include "engine/image/Sprite.h"
#include "tests/common/JpegFixture.h"

using namespace engine;

TEST(Texture, LoadImageReplacesPixelsAndKeepsThemOnFailure) {
    Texture t(2, 2, Color::red());
    const uint64_t v = t.version();
    EXPECT_TRUE(t.loadImage(testing_support::makeJpeg(5, 3, 0, 0, 255)));
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.height(), 3);
    EXPECT_GT(t.version(), v);
    // This is the last pixel of the 5 x 3 picture, compared loosely because JPEG is lossy.
    EXPECT_GT(t.getPixel(4, 2).b, 0.9f);

    const auto before = t.pixels();
    // Three bytes are no picture; the failed load must leave the size and pixels as they were.
    auto loaded = t.loadImage({1, 2, 3});
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.error().empty());
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.pixels(), before);
    // Column 5 is one past the last, and reading outside gives the clear colour.
    EXPECT_EQ(t.getPixel(5, 0), Color::clear());
}

TEST(Texture, CopyDoesNotShareTheGpuHandle) {
    Texture t(1, 1);
    t.gpu.handle = 7;
    Texture copy(t);
    // The copy starts without a handle, otherwise two textures would refer to one GPU object.
    EXPECT_EQ(copy.gpu.handle, 0u);
    EXPECT_EQ(copy.pixels(), t.pixels());
}

TEST(Sprite, WholePictureWithCentrePivot) {
    auto tex = Texture::decode(testing_support::makeJpeg(40, 20, 1, 2, 3), "Preview");
    ASSERT_TRUE(tex);
    auto s = Sprite::create(*tex);
    EXPECT_EQ(s->rect(), Rect(0, 0, 40, 20));
    // The pivot is a fraction of the size, not the pixel position (20, 10).
    EXPECT_EQ(s->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->name(), "Preview");
    EXPECT_EQ(Sprite::create(nullptr), nullptr);
}
