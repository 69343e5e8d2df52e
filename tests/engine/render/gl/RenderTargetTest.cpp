// A camera that draws into a texture: a top-down orthographic camera seeing only layer 31 draws a red box
// there into its texture, while the main view, whose mask leaves 31 out, shows no red; the screen stays the
// main camera's even though the texture camera has a higher depth.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/image/Texture.h"
#include "tests/engine/render/gl/LitBoxScene.h"

using namespace engine;
using testing_support::kHeight;
using testing_support::kWidth;

namespace {

// The floor of 30 rejects near-black pixels, where ratios mean little; the two ratios reject
// white, grey and blue. (200, 60, 50) passes, (200, 120, 50) does not.
bool isRed(const uint8_t* p) { return p[0] > 30 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }

// GL rows bottom up, kept top row first as <temp>/<name> to look at.
void savePicture(const std::vector<uint8_t>& rows, int w, int h, const std::string& name) {
    std::vector<uint8_t> flipped(rows.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&rows[size_t((h - 1 - y) * w * 4)], w * 4, &flipped[size_t(y * w * 4)]);
    Texture picture;
    // A failed ASSERT here leaves this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(picture.setPixels(w, h, std::move(flipped)));
    auto png = picture.encodeToPng();
    ASSERT_TRUE(png.ok());
    std::ofstream((std::filesystem::temp_directory_path() / name).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.value().data()), std::streamsize(png.value().size()));
}

int redPixels(const std::vector<uint8_t>& pixels) {
    int n = 0;
    // Steps one RGBA pixel at a time; isRed counts as 0 or 1, and alpha is ignored.
    for (size_t i = 0; i < pixels.size(); i += 4) n += isRed(&pixels[i]);
    return n;
}

TEST(GLRenderer, CameraWithTargetTextureDrawsItsLayerIntoTheTextureOnly) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    testing_support::LitBoxScene scene;
    Scene& s = scene.world.scene();
    // At (0.8, 0.3, 0.2) the block has more than twice as much red as green or blue, so isRed
    // could count it and spoil the zero expected from the main view below. Blue keeps it out.
    scene.block->sharedMaterial()->color = Color(0.2f, 0.4f, 0.9f, 1);  // the scene's own block is orange
    MeshRenderer* red = scene.box("Red", {0, 4, 0}, {3, 3, 3}, Color(1, 0, 0, 1));
    red->gameObject().setLayer(31);

    auto* top = s.createObject("Minimap");
    top->transform().setPosition({0, 60, 0});
    top->transform().setRotation(Quat::euler(90, 0, 0));
    auto* mini = top->addComponent<Camera>();
    mini->orthographic = true;
    mini->orthographicSize = 10;
    mini->depth = 10;
    mini->clearFlags = Camera::ClearFlags::SolidColor;
    mini->backgroundColor = Color(0, 0, 0, 1);
    // The unsigned 1u matters: bit 31 is the sign bit of a plain int.
    mini->cullingMask = 1u << 31;
    mini->targetTexture = std::make_shared<Texture>(64, 48);
    // The new camera has depth 10 and still must not become the current one, since it has a target
    // texture.
    ASSERT_EQ(Camera::current(s), scene.cam);

    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    // The control frame: with every layer on, the box has to show. Without it, the zero count
    // below could just mean that the box was out of view.
    scene.cam->cullingMask = 0xffffffffu;
    EXPECT_GT(redPixels(scene.render(renderer, window, "target_main_all_layers")), 100) << "the box is in view";

    scene.cam->cullingMask = ~(1u << 31);
    auto screen = scene.render(renderer, window, "target_main");
    EXPECT_EQ(redPixels(screen), 0);

    // The texture is examined after scene.render, as drawing the scene is also what fills this
    // camera's target; no separate call draws it.
    const Texture& t = *mini->targetTexture;
    EXPECT_EQ(t.width(), 64);
    EXPECT_EQ(t.height(), 48);
    ASSERT_TRUE(t.gpu.renderTarget);
    ASSERT_NE(t.gpu.handle, 0u);
    std::vector<uint8_t> picture(size_t(t.width() * t.height() * 4));
    glBindTexture(GL_TEXTURE_2D, t.gpu.handle);
    // Asks for rows without padding, which is the layout that at() and savePicture index: 64 * 4 =
    // 256 bytes a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    auto at = [&](int x, int y) { return &picture[size_t((y * t.width() + x) * 4)]; };
    // (32, 24) is the middle of the 64 x 48 texture. Camera and box share x = 0 and z = 0, so the
    // box has to appear there.
    EXPECT_TRUE(isRed(at(32, 24))) << "the box below the camera: " << int(at(32, 24)[0]) << " "
                                   << int(at(32, 24)[1]) << " " << int(at(32, 24)[2]);
    EXPECT_FALSE(isRed(at(2, 2))) << "the ground is not on layer 31";
    // The sum of the three channels tells the camera's black background from the scene's sky,
    // (0.3, 0.5, 0.9), which would give about 433.
    EXPECT_LT(int(at(2, 2)[0]) + at(2, 2)[1] + at(2, 2)[2], 30) << "the camera's own clear";
    savePicture(picture, t.width(), t.height(), "target_texture.png");
}

}  // namespace
