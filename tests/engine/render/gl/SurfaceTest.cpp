// Metallic and smoothness on the standard shader, and textures given back to GL once they are freed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "tests/engine/render/gl/LitBoxScene.h"

using namespace engine;
using testing_support::kHeight;
using testing_support::kWidth;

namespace {

Color pixelAt(const std::vector<uint8_t>& pixels, const Camera& cam, Vec3 world) {
    Vec3 v = cam.worldToViewportPoint(world, float(kWidth) / kHeight);
    int x = std::clamp(int(v.x * kWidth), 0, kWidth - 1), y = std::clamp(int(v.y * kHeight), 0, kHeight - 1);
    const uint8_t* p = &pixels[size_t((y * kWidth + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

float difference(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

}  // namespace

TEST(GLRenderer, MetallicAndSmoothnessChangeTheSunlitStandardSurfaceOnly) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    testing_support::LitBoxScene scene;
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    const Vec3 sunlitTop{0, 3, 0};
    auto paint = scene.block->material(0);

    Color plain = pixelAt(scene.render(renderer, window, "surface-plain"), *scene.cam, sunlitTop);
    paint->setFloat("_Metallic", 1);
    Color metal = pixelAt(scene.render(renderer, window, "surface-metal"), *scene.cam, sunlitTop);
    EXPECT_GT(difference(plain, metal), 0.1f) << "metallic 1 mirrors the sky";
    // The sun turned so the top face mirrors it into the camera: there a smooth surface shows its highlight.
    paint->setFloat("_Metallic", 0);
    Vec3 toEye = (scene.cam->transform().position() - sunlitTop).normalized();
    Transform& sunTransform = scene.sun->transform();
    sunTransform.setPosition({0, 10, 0});
    sunTransform.lookAt(sunTransform.position() + Vec3{toEye.x, -toEye.y, toEye.z});
    plain = pixelAt(scene.render(renderer, window, "surface-plain2"), *scene.cam, sunlitTop);
    paint->setFloat("_Smoothness", 0.8f);
    Color smooth = pixelAt(scene.render(renderer, window, "surface-smooth"), *scene.cam, sunlitTop);
    EXPECT_GT(difference(plain, smooth), 0.02f) << "a smooth surface shows the sun";

    // The same values on an unlit shader change nothing.
    paint->shader = Shader::find(Shader::kUnlitColor);
    paint->setFloat("_Smoothness", 0);
    Color unlit = pixelAt(scene.render(renderer, window, "surface-unlit"), *scene.cam, sunlitTop);
    paint->setFloat("_Metallic", 1);
    paint->setFloat("_Smoothness", 1);
    EXPECT_LT(difference(unlit, pixelAt(scene.render(renderer, window, "surface-unlit2"), *scene.cam, sunlitTop)),
              0.01f);
}

// The player's view of a painted body is seldom the sun's mirror angle: there the smoothness slider still shows,
// as the sky a smooth coat reflects, face on and more at a glancing view.
TEST(GLRenderer, SmoothnessShowsAwayFromTheSunsMirrorAngle) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    testing_support::LitBoxScene scene;
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    auto paint = scene.block->material(0);
    const Vec3 sunlitTop{0, 3, 0}, side{0.3f, 1.5f, -0.75f};
    auto render = [&](float smoothness, const char* name) {
        paint->setFloat("_Smoothness", smoothness);
        return scene.render(renderer, window, name);
    };
    const auto matte = render(0, "smooth-0"), glossy = render(1, "smooth-1");
    for (Vec3 at : {sunlitTop, side}) {
        const float change = difference(pixelAt(matte, *scene.cam, at), pixelAt(glossy, *scene.cam, at));
        EXPECT_GT(change, 0.1f) << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
    }
    // Half the slider is a visible step of its own.
    const auto half = render(0.5f, "smooth-half");
    EXPECT_GT(difference(pixelAt(matte, *scene.cam, sunlitTop), pixelAt(half, *scene.cam, sunlitTop)), 0.04f);
}

TEST(GLRenderer, ReplacedTexturesGiveTheirPicturesBack) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    testing_support::LitBoxScene scene;
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    auto paint = scene.block->material(0);
    paint->mainTexture = std::make_shared<Texture>(8, 8, Color(1, 0, 0, 1));
    renderer.render(scene.world.scene(), kWidth, kHeight);
    const size_t before = renderer.uploadedTextureCount();
    EXPECT_GE(before, 1u);
    for (int i = 0; i < 50; ++i) {
        paint->mainTexture = std::make_shared<Texture>(8 + i, 8, Color(0, float(i) / 50, 1, 1));
        renderer.render(scene.world.scene(), kWidth, kHeight);
    }
    renderer.render(scene.world.scene(), kWidth, kHeight);
    EXPECT_EQ(renderer.uploadedTextureCount(), before);
}
