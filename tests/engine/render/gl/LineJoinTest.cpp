// A bent line seen from straight above through an orthographic camera, on a private Xvfb display: its corner
// and cap vertices round the outer corner of the bend and both ends; without them the corner is a gap.
// The PNG is kept in the temporary folder for a person to look at.
#include <filesystem>
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/GlTestWindow.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

TEST(GLRenderer, BentLineHasNoGapAtItsJointAndRoundEnds) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");

    testing_support::TestWorld world;
    Scene& s = world.scene();
    auto* camObject = s.createObject("Top");
    auto* cam = camObject->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 20;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 1);
    camObject->transform().setPosition({0, 100, 0});
    camObject->transform().setRotation(Quat::euler(90, 0, 0));

    auto* lineObject = s.createObject("Line");
    lineObject->transform().setRotation(Quat::euler(90, 0, 0));
    auto* line = lineObject->addComponent<LineRenderer>();
    line->setSharedMaterial(std::make_shared<Material>());
    line->alignment = LineRenderer::Alignment::TransformZ;
    line->startWidth = line->endWidth = 4;  // metres
    line->setPositions({{-15, 0, 0}, {0, 0, 0}, {0, 0, 15}});

    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    const float aspect = float(kWidth) / float(kHeight);
    auto lit = [&](const std::vector<uint8_t>& pixels, Vec3 at) {
        Vec3 v = cam->worldToViewportPoint(at, aspect);
        int px = int(v.x * kWidth), py = int(v.y * kHeight);
        return pixels[size_t((py * kWidth + px) * 4)] > 128;
    };
    // The outer corner of the bend (the strips alone leave it empty) and a point beyond each end, all within
    // half the width of the joint or end.
    const Vec3 corner{1.2f, 0, -1.2f}, beforeStart{-16.2f, 0, 0}, afterEnd{0, 0, 16.2f};
    const Vec3 onLine{-8, 0, 0}, offLine{10, 0, -10};

    for (int vertices : {0, 4}) {
        SCOPED_TRACE("corner and cap vertices " + std::to_string(vertices));
        line->numCornerVertices = line->numCapVertices = vertices;
        renderer.render(s, kWidth, kHeight);
        auto pixels = window.readPixels();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(lit(pixels, onLine));
        EXPECT_FALSE(lit(pixels, offLine));
        EXPECT_EQ(lit(pixels, corner), vertices > 0);
        EXPECT_EQ(lit(pixels, beforeStart), vertices > 0);
        EXPECT_EQ(lit(pixels, afterEnd), vertices > 0);
        if (vertices > 0)
            window.savePng(pixels, (std::filesystem::temp_directory_path() / "line_join.png").string());
    }
}

}  // namespace
