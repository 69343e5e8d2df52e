// A world sprite drawn by the GL back end on a private Xvfb display: a two-colour picture standing above the
// lit block shows where it stands, upright and square to the camera, tinted and blended by its colour, and
// nothing of it is drawn once it is disabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/image/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/gl/LitBoxScene.h"

using namespace engine;
using testing_support::kHeight;
using testing_support::kWidth;

namespace {

struct Pixel {
    int r, g, b;
};

Pixel at(const std::vector<uint8_t>& rgba, const Camera& cam, Vec3 world) {
    const Vec3 v = cam.worldToViewportPoint(world, float(kWidth) / kHeight);
    const int x = std::clamp(int(v.x * kWidth), 0, kWidth - 1), y = std::clamp(int(v.y * kHeight), 0, kHeight - 1);
    const uint8_t* p = &rgba[size_t((y * kWidth + x) * 4)];
    return {p[0], p[1], p[2]};
}

// Top row green, bottom row red.
std::shared_ptr<Texture> twoRows() {
    auto t = std::make_shared<Texture>();
    std::vector<uint8_t> px = {0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    EXPECT_TRUE(t->setPixels(2, 2, std::move(px)));
    t->filterMode = TextureFilter::Point;
    t->mipmaps = false;
    return t;
}

TEST(SpriteRenderer, MarkerShowsWhereItStandsAndGoesWhenDisabled) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    testing_support::LitBoxScene scene;
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());

    // Left of the block on the screen, over the ground.
    const Vec3 centre = Vec3{0.5f, 0, 1} + scene.cam->transform().right() * -3.2f + scene.cam->transform().up() * 1.6f;
    GameObject* marker = scene.world.scene().createObject("Marcador");
    marker->transform().setPosition(centre);
    auto* sprite = marker->addComponent<SpriteRenderer>();
    sprite->sprite = twoRows();
    sprite->size = {2, 2};
    const Vec3 up = scene.cam->transform().up() * 0.5f, right = scene.cam->transform().right() * 0.5f;

    const auto shown = scene.render(renderer, window, "sprite_shown");
    const Pixel top = at(shown, *scene.cam, centre + up), bottom = at(shown, *scene.cam, centre - up);
    EXPECT_GT(top.g, 200);
    EXPECT_LT(top.r, 40);
    EXPECT_GT(bottom.r, 200);
    EXPECT_LT(bottom.g, 40);
    // Square to the view: both sides of the quad are drawn, and nothing beyond its half size.
    EXPECT_GT(at(shown, *scene.cam, centre + right + up).g, 200);
    EXPECT_GT(at(shown, *scene.cam, centre - right - up).r, 200);
    const Pixel outside = at(shown, *scene.cam, centre + right * 2.6f);

    // Half transparent white over the background: half way between the picture's red and what lies behind.
    sprite->color = Color(1, 1, 1, 0.5f);
    const auto blended = scene.render(renderer, window, "sprite_blended");
    sprite->setEnabled(false);
    const auto hidden = scene.render(renderer, window, "sprite_hidden");
    const Pixel behind = at(hidden, *scene.cam, centre - up);
    const Pixel half = at(blended, *scene.cam, centre - up);
    EXPECT_NEAR(half.r, (255 + behind.r) / 2, 6);
    EXPECT_NEAR(half.g, behind.g / 2, 6);

    // Disabled, the sprite's place shows what lies behind it, and the picture around it is unchanged.
    const Pixel gone = at(hidden, *scene.cam, centre + up);
    EXPECT_FALSE(gone.r < 40 && gone.g > 200) << gone.r << "," << gone.g << "," << gone.b;
    const Pixel outsideHidden = at(hidden, *scene.cam, centre + right * 2.6f);
    EXPECT_EQ(outside.r, outsideHidden.r);
    EXPECT_EQ(outside.g, outsideHidden.g);
    const int drawsHidden = renderer.lastDrawCount();
    sprite->setEnabled(true);
    scene.render(renderer, window, "sprite_again");
    EXPECT_EQ(renderer.lastDrawCount(), drawsHidden + 1);
}

}  // namespace
