// The dynamic sky under Xvfb: drawn in place of the static sky colour while its values are active, cloud cover
// over the dome, and the clouds' shadows on the ground only while they are switched on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/image/Texture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyDrawing.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/engine/render/gl/GlTestWindow.h"
#include "tests/engine/render/gl/LitBoxScene.h"

using namespace engine;
using testing_support::brightness;
using testing_support::kHeight;
using testing_support::kWidth;

namespace {

// Rows are stored from the bottom up with four bytes a pixel, so the offset is (row * width + x) *
// 4, and the fourth byte is skipped. Nothing is clamped here: the caller must keep x and y inside
// the picture.
Color pixel(const std::vector<uint8_t>& pixels, int x, int yFromBottom) {
    const uint8_t* p = &pixels[size_t((yFromBottom * kWidth + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

}  // namespace

// One renderer draws the same scene five times while only the sky's values change. The ground
// brightness of the first picture is the yardstick for the later ground checks, so the static
// frame has to come first, before the sky is made active.
TEST(GLRenderer, DynamicSkyReplacesTheStaticSkyAndItsCloudsShadeTheGround) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    testing_support::LitBoxScene s;
    s.cam->transform().setPosition({8, 2, -6});
    s.cam->transform().lookAt({0, 4, 1});  // a little above the horizon: sky in the upper part, ground below
    const Vec3 ground{0, 0, 3};
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());

    auto plain = s.render(renderer, window, "sky_static");
    const Color top = pixel(plain, kWidth / 2, kHeight - 4);
    EXPECT_NEAR(top.b, 0.9f, 0.02f);
    const float lit = brightness(plain, *s.cam, ground);
    EXPECT_GT(lit, 0.4f);

    SkyDrawing& sky = SkyDrawing::of(s.world.engine());
    sky.active = true;
    sky.zenithColor = {0.05f, 0.1f, 0.45f, 1};
    sky.horizonColor = {0.6f, 0.65f, 0.7f, 1};
    // The direction points towards the sun, the opposite of the way its light travels.
    sky.sunDirection = -s.sun->transform().forward();
    sky.sunVisibility = 0;
    sky.cloudTexture = std::make_shared<Texture>(8, 8, Color::white());  // dense cloud everywhere it covers
    // Shadows are on but the cover is zero, so the ground must stay as bright as under the static
    // sky.
    sky.cloudCover = 0;
    sky.cloudShadows = true;
    auto dome = s.render(renderer, window, "sky_dome");
    Color domeTop = pixel(dome, kWidth / 2, kHeight - 4);
    // Static blue is about 0.9, while the gradient runs from 0.45 at the zenith to 0.7 at the
    // horizon, so a mix of the two stays under 0.75.
    EXPECT_LT(domeTop.b, 0.75f) << "the dome's gradient, not the static sky colour";
    EXPECT_GT(domeTop.b, domeTop.r + 0.1f);
    EXPECT_NEAR(brightness(dome, *s.cam, ground), lit, 0.02f) << "no cover, no cloud shadow";

    sky.cloudCover = 1;
    // With one grey for both lit and shaded cloud, the result does not depend on how the cloud is
    // shaded.
    sky.cloudLitColor = sky.cloudShadeColor = {0.7f, 0.7f, 0.7f, 1};
    sky.cloudShadows = false;
    auto overcast = s.render(renderer, window, "sky_overcast");
    Color cloudTop = pixel(overcast, kWidth / 2, kHeight - 4);
    // The clear dome had blue more than 0.1 above red at this pixel, so a gap under 0.05 means the
    // cloud covers it.
    EXPECT_NEAR(cloudTop.r, cloudTop.b, 0.05f) << "grey cloud over the blue";
    EXPECT_GT(cloudTop.r, 0.5f);
    EXPECT_NEAR(brightness(overcast, *s.cam, ground), lit, 0.02f) << "cloud shadows switched off";

    sky.cloudShadows = true;
    sky.cloudShadowStrength = 0.6f;
    auto shaded = s.render(renderer, window, "sky_cloud_shadows");
    EXPECT_LT(brightness(shaded, *s.cam, ground), lit * 0.8f);

    sky.active = false;
    auto back = s.render(renderer, window, "sky_static_again");
    // Compared byte for byte: the other sky values are still set, and none of them may show once
    // the sky is inactive.
    EXPECT_TRUE(back == plain);
}
