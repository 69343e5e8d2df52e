// The on-foot scene drawn through the camera rig into a window on a private Xvfb display, in third and in first
// person. Both pictures are kept in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "apps/game/testscenes/OnFootScene.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/image/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/Xvfb.h"

using namespace engine;

namespace {

constexpr int kWidth = 480, kHeight = 270;

struct Frame {
    std::vector<uint8_t> rgba;  // rows from the bottom up, as GL reads them
    int changedFrom(const Frame& o, int& minX, int& maxX, int& minY, int& maxY) const {
        int n = 0;
        minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                size_t i = size_t(y * kWidth + x) * 4;
                int d = std::abs(rgba[i] - o.rgba[i]) + std::abs(rgba[i + 1] - o.rgba[i + 1]) +
                        std::abs(rgba[i + 2] - o.rgba[i + 2]);
                if (d < 30) continue;
                ++n;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        return n;
    }
    Color at(Vec3 viewport) const {
        int x = std::clamp(int(viewport.x * kWidth), 0, kWidth - 1), y = std::clamp(int(viewport.y * kHeight), 0, kHeight - 1);
        const uint8_t* p = &rgba[size_t(y * kWidth + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

Frame draw(GLRenderer& renderer, Scene& scene) {
    renderer.render(scene, kWidth, kHeight);
    Frame f{std::vector<uint8_t>(size_t(kWidth * kHeight * 4))};
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return f;
}

void save(const Frame& f, const std::string& name) {
    std::vector<uint8_t> flipped(f.rgba.size());
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(f.rgba.begin() + std::ptrdiff_t(y * kWidth * 4), kWidth * 4,
                    flipped.begin() + std::ptrdiff_t((kHeight - 1 - y) * kWidth * 4));
    auto png = encodePng(flipped.data(), kWidth, kHeight).valueOr({});
    const std::filesystem::path file = std::filesystem::path(TRUCKGAME_SCREENSHOT_DIR) / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    EXPECT_TRUE(std::filesystem::file_size(file) > 0) << file;
}

void showFigure(GameObject& figure, bool shown) {
    for (Renderer* r : figure.getComponentsInChildren<Renderer>(true)) r->setEnabled(shown);
}

}  // namespace

TEST(OnFootRig, ThirdAndFirstPersonPicturesThroughTheRig) {
    testing_support::Xvfb x("640x360x24");
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("onfoot", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    ASSERT_TRUE(ctx) << SDL_GetError();

    {
        testing_support::TestWorld world;
        world.load(buildOnFootScene);
        world.runFor(1);
        Scene& s = world.scene();
        GameObject* character = s.find(kOnFootCharacter);
        ASSERT_TRUE(character);
        GameObject* figure = character->find(kOnFootFigure);
        ASSERT_TRUE(figure);
        auto* vcam = s.find(kOnFootVirtualCamera)->getComponent<VirtualCamera>();
        Camera* camera = Camera::main(s);
        ASSERT_TRUE(camera);
        GLRenderer renderer;
        ASSERT_TRUE(renderer.initialize());

        // Third person: the figure is one shape around the middle of the picture.
        const Frame third = draw(renderer, s);
        save(third, "onfoot_third_person.png");
        showFigure(*figure, false);
        const Frame without = draw(renderer, s);
        int minX, maxX, minY, maxY;
        const int figurePixels = third.changedFrom(without, minX, maxX, minY, maxY);
        EXPECT_GT(figurePixels, kWidth * kHeight / 100);
        EXPECT_LT(figurePixels, kWidth * kHeight / 4);
        EXPECT_NEAR((minX + maxX) * 0.5f, kWidth * 0.5f, kWidth * 0.1f);
        EXPECT_NEAR((minY + maxY) * 0.5f, kHeight * 0.5f, kHeight * 0.25f);

        // First person: the body replaced by one at distance 0, 0.39 m up, the figure hidden.
        vcam->removeBody();
        ThirdPersonFollow* body = vcam->addThirdPersonFollow();
        ASSERT_TRUE(body);
        body->cameraDistance = 0;
        body->damping = {};
        body->shoulderOffset = {0, 0.39f, 0};
        world.runFrames(1);
        const Vec3 eye = character->find("CameraTarget")->transform().position() + Vec3{0, 0.39f, 0};
        EXPECT_LT((camera->transform().position() - eye).length(), 1e-3f);
        const Frame first = draw(renderer, s);
        save(first, "onfoot_first_person.png");
        // The red box stands ahead and to the right; the sky above it.
        const float aspect = float(kWidth) / kHeight;
        const Color box = first.at(camera->worldToViewportPoint(s.find("Caixa")->transform().position(), aspect));
        EXPECT_GT(box.r, 0.5f);
        EXPECT_LT(box.g, 0.35f);
        const Color sky = first.at({0.5f, 0.95f, 0});
        EXPECT_GT(sky.b, sky.r + 0.2f);
        EXPECT_TRUE(first.rgba != third.rgba);
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
