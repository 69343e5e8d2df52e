// The on-foot scene with the stock figure, drawn through the camera rig into a window on a private Xvfb display,
// in third and in first person. Both pictures are kept in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "apps/game/testscenes/OnFootScene.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/GlTestWindow.h"

using namespace engine;

namespace {

// Window, rendering, pixel index and aspect ratio share this size, so they must change together.
constexpr int kWidth = 480, kHeight = 270;

// One picture read back from the window, four bytes to a pixel.
struct Frame {
    std::vector<uint8_t> rgba;  // rows from the bottom up, as GL reads them
    // Counts the pixels that differ clearly between two pictures and gives the box around them.
    // When none differ it returns 0 and leaves the box inside out, with minX at 480 and maxX at
    // -1.
    int changedFrom(const Frame& o, int& minX, int& maxX, int& minY, int& maxY) const {
        int n = 0;
        minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                size_t i = size_t(y * kWidth + x) * 4;
                int d = std::abs(rgba[i] - o.rgba[i]) + std::abs(rgba[i + 1] - o.rgba[i + 1]) +
                        std::abs(rgba[i + 2] - o.rgba[i + 2]);
                // The limit is on the sum over red, green and blue: 10 in each makes 30 and
                // counts, while 9, 10 and 10 make 29 and do not.
                if (d < 30) continue;
                ++n;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        return n;
    }
    // Takes viewport coordinates from 0 to 1 with y upwards, which matches the row order, so
    // nothing is flipped. The clamp is needed at 1, where 480 would be one past the last column; a
    // point outside the view reads the nearest edge pixel.
    Color at(Vec3 viewport) const {
        int x = std::clamp(int(viewport.x * kWidth), 0, kWidth - 1), y = std::clamp(int(viewport.y * kHeight), 0, kHeight - 1);
        const uint8_t* p = &rgba[size_t(y * kWidth + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

Frame draw(const testing_support::GlTestWindow& window, GLRenderer& renderer, Scene& scene) {
    renderer.render(scene, kWidth, kHeight);
    return {window.readPixels()};
}

// The existence test comes first because file_size throws for a file that is not there.
void save(const testing_support::GlTestWindow& window, const Frame& f, const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(TRUCKGAME_SCREENSHOT_DIR) / name;
    window.savePng(f.rgba, file.string());
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) << file;
}

// Only the renderers are switched; the figure's object stays active.
void showFigure(GameObject& figure, bool shown) {
    for (Renderer* r : figure.getComponentsInChildren<Renderer>(true)) r->setEnabled(shown);
}

}  // namespace

TEST(OnFootRig, ThirdAndFirstPersonPicturesThroughTheRig) {
    testing_support::GlTestWindow gl(kWidth, kHeight);
    // A missing Xvfb skips the test; any other problem with the window fails it.
    if (gl.xvfbMissing()) GTEST_SKIP() << gl.problem();
    ASSERT_TRUE(gl.problem().empty()) << gl.problem();

    {
        // This block ends before `gl` does, so the renderer and the world are destroyed while the
        // window still exists.
        testing_support::TestWorld world;
        // The library is in place before the scene is built, so the build can find the figure's
        // model.
        world.engine().setService<ContentLibrary>(std::make_unique<ContentLibrary>(testing_support::contentDir()));
        world.load(buildOnFootScene);
        world.runFor(1);
        Scene& s = world.scene();
        GameObject* character = s.find(kOnFootCharacter);
        ASSERT_TRUE(character);
        GameObject* figure = character->find(kOnFootFigure);
        ASSERT_TRUE(figure) << "the stock figure is missing from " << testing_support::contentDir();
        ASSERT_FALSE(figure->getComponentsInChildren<Renderer>().empty());
        auto* vcam = s.find(kOnFootVirtualCamera)->getComponent<VirtualCamera>();
        Camera* camera = Camera::main(s);
        ASSERT_TRUE(camera);
        GLRenderer renderer;
        ASSERT_TRUE(renderer.initialize());

        // Third person: the figure is one shape around the middle of the picture.
        const Frame third = draw(gl, renderer, s);
        save(gl, third, "onfoot_third_person.png");
        showFigure(*figure, false);
        // The world does not run between the two pictures, so what differs comes from the figure
        // alone.
        const Frame without = draw(gl, renderer, s);
        int minX, maxX, minY, maxY;
        const int figurePixels = third.changedFrom(without, minX, maxX, minY, maxY);
        // Of 129600 pixels the figure must cover more than 1296 and fewer than 32400. The middle
        // of its box may lie 48 columns from column 240 and 67.5 rows from row 135.
        EXPECT_GT(figurePixels, kWidth * kHeight / 100);
        EXPECT_LT(figurePixels, kWidth * kHeight / 4);
        EXPECT_NEAR((minX + maxX) * 0.5f, kWidth * 0.5f, kWidth * 0.1f);
        EXPECT_NEAR((minY + maxY) * 0.5f, kHeight * 0.5f, kHeight * 0.25f);

        // First person: the body replaced by one at distance 0, 0.39 m up, the figure hidden.
        vcam->removeBody();
        ThirdPersonFollow* body = vcam->addThirdPersonFollow();
        ASSERT_TRUE(body);
        body->cameraDistance = 0;
        // Without damping the camera reaches its new place at once, so a single frame is enough
        // before the position is compared.
        body->damping = {};
        body->shoulderOffset = {0, 0.39f, 0};
        world.runFrames(1);
        const Vec3 eye = character->find("CameraTarget")->transform().position() + Vec3{0, 0.39f, 0};
        EXPECT_LT((camera->transform().position() - eye).length(), 1e-3f);
        const Frame first = draw(gl, renderer, s);
        save(gl, first, "onfoot_first_person.png");
        // The red box stands ahead and to the right; the sky above it.
        const float aspect = float(kWidth) / kHeight;
        // The box's centre is projected through the same camera, so the pixel to look at follows
        // from the scene and not from a fixed place in the picture.
        const Color box = first.at(camera->worldToViewportPoint(s.find("Caixa")->transform().position(), aspect));
        EXPECT_GT(box.r, 0.5f);
        EXPECT_LT(box.g, 0.35f);
        // Column 240, row 256 of 270, close to the top edge.
        const Color sky = first.at({0.5f, 0.95f, 0});
        EXPECT_GT(sky.b, sky.r + 0.2f);
        EXPECT_TRUE(first.rgba != third.rgba);
    }
}
