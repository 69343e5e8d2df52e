// Draws a generated truck lit by a directional light into a window on a private Xvfb display and checks the
// picture. The PNG is kept in the build folder for a person to look at.
#include <filesystem>
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/assets/AssimpModelLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/GlTestWindow.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

std::vector<uint8_t> renderAndRead(GLRenderer& renderer, Scene& scene, const testing_support::GlTestWindow& window) {
    renderer.render(scene, kWidth, kHeight);
    EXPECT_GT(renderer.lastDrawCount(), 10);
    auto pixels = window.readPixels();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return pixels;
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
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");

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
        auto pixels = renderAndRead(renderer, s, window);
        expectLitTruck(pixels, *cam);
        if (plain.empty()) {
            plain = pixels;
            window.savePng(pixels, (std::filesystem::temp_directory_path() / "truck_screenshot.png").string());  // to look at
        } else {
            EXPECT_TRUE(pixels != plain) << "the frame is the plain one";
        }
    }
}
