// Draws a generated truck lit by a directional light into a window on a private Xvfb display and checks the
// picture. The PNG is kept in the build folder for a person to look at.
#include <filesystem>
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/image/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/Xvfb.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

std::vector<uint8_t> renderAndRead(GLRenderer& renderer, Scene& scene) {
    renderer.render(scene, kWidth, kHeight);
    EXPECT_GT(renderer.lastDrawCount(), 10);
    std::vector<uint8_t> pixels(size_t(kWidth * kHeight * 4));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return pixels;
}

void savePng(const std::vector<uint8_t>& pixels, const char* file) {
    // GL rows run bottom up; the PNG top down.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(y * kWidth * 4), kWidth * 4,
                    flipped.begin() + std::ptrdiff_t((kHeight - 1 - y) * kWidth * 4));
    auto png = encodePng(flipped.data(), kWidth, kHeight).valueOr({});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

void expectLitTruck(const std::vector<uint8_t>& pixels, const Camera& cam) {
    auto at = [&](int px, int py) {  // from the bottom left
        const uint8_t* p = &pixels[size_t((py * kWidth + px) * 4)];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    };
    Color corner = at(2, kHeight - 3);
    EXPECT_NEAR(corner.b, 0.9f, 0.02f);  // sky colour around the truck
    Vec3 v = cam.worldToViewportPoint({-1.26f, 2.5f, -2.0f}, float(kWidth) / kHeight);  // the body's left side
    Color cab = at(int(v.x * kWidth), int(v.y * kHeight));
    EXPECT_GT(cab.r, 0.3f);  // red body paint, lit well above the ambient light
    EXPECT_LT(cab.b, 0.3f);
    int truckPixels = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        truckPixels += std::abs(pixels[i + 2] - 230) > 20;
    EXPECT_GT(truckPixels, kWidth * kHeight / 20);
}

}  // namespace

TEST(GLRenderer, ScreenshotShowsLitTruckWhereTheCameraLooks) {
    testing_support::Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("truck", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    ASSERT_TRUE(ctx) << SDL_GetError();

    testing_support::TestWorld world;
    testing_support::TempDir dir;
    ASSERT_TRUE(fbxgen::writeModel(fbxgen::truckModel(), dir / "truck.fbx"));
    AssimpModelLoader loader(world.engine(), 1);
    GameObject* truck = nullptr;
    ModelLoadCallbacks cb;
    cb.loaded = [&](GameObject& root, const std::string&) { truck = &root; };
    loader.load((dir / "truck.fbx").string(), cb);
    ASSERT_TRUE(world.runUntil([&] { return truck != nullptr; }, 1e5));

    Scene& s = world.scene();
    auto* camObject = s.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = 45;
    camObject->transform().setPosition({-9, 5, 12});
    camObject->transform().lookAt({0, 1.5f, 0});
    auto* sunObject = s.createObject("Sun");
    sunObject->transform().setEulerAngles({40, 150, 0});
    auto* sun = sunObject->addComponent<Light>();
    sun->type = Light::Type::Directional;
    sun->intensity = 1.2f;
    RenderSettings& settings = RenderSettings::of(world.engine());
    settings.skyColor = {0.2f, 0.4f, 0.9f, 1};
    settings.ambientColor = {0.15f, 0.15f, 0.15f, 1};

    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    // The graphics menu's multi-sampling and render scale change how the frame is made (edges differ from the
    // plain frame), never what it shows.
    std::vector<uint8_t> plain;
    struct {
        int msaa;
        float renderScale;
    } rows[] = {{1, 1}, {4, 1}, {1, 0.5f}, {8, 0.7f}};
    for (auto row : rows) {
        SCOPED_TRACE("msaa " + std::to_string(row.msaa) + ", render scale " + std::to_string(row.renderScale));
        settings.setMsaa(row.msaa);
        settings.setRenderScale(row.renderScale);
        auto pixels = renderAndRead(renderer, s);
        expectLitTruck(pixels, *cam);
        if (plain.empty()) {
            plain = pixels;
            savePng(pixels, (std::filesystem::temp_directory_path() / "truck_screenshot.png").c_str());  // to look at
        } else {
            EXPECT_TRUE(pixels != plain) << "the frame is the plain one";
        }
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
