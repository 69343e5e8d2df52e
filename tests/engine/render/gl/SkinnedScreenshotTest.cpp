// Draws the stock figure through the GL back end in an OpenGL 3.3 core and an OpenGL ES 3.0 context on a
// private Xvfb display: at two times of "Walk" and in its bind pose drawn without skinning. The walking PNGs
// are kept in the temporary folder for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/image/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skinning.h"
#include "engine/render/gl/GLRenderer.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/render/gl/Xvfb.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr Color kSky{0.55f, 0.7f, 0.85f, 1};

struct Shot {
    std::vector<uint8_t> rgba;  // bottom row first, as GL reads it
    bool sky(int x, int y) const {
        const uint8_t* p = &rgba[size_t((y * kWidth + x) * 4)];
        return std::abs(p[0] - 140) < 6 && std::abs(p[1] - 179) < 6 && std::abs(p[2] - 217) < 6;
    }
    void save(const std::string& name) const {
        std::vector<uint8_t> flipped(rgba.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(rgba.begin() + std::ptrdiff_t(y * kWidth * 4), kWidth * 4,
                        flipped.begin() + std::ptrdiff_t((kHeight - 1 - y) * kWidth * 4));
        auto png = encodePng(flipped.data(), kWidth, kHeight).valueOr({});
        std::ofstream(std::filesystem::temp_directory_path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

// Pixels that differ between two pictures in the rows below the hips (the legs), out of the picture's rows
// from `fromY` up to `toY`.
int differing(const Shot& a, const Shot& b, int fromY, int toY) {
    int n = 0;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < kWidth; ++x) n += a.sky(x, y) != b.sky(x, y);
    return n;
}

struct FigureWorld {
    testing_support::TestWorld world;
    GameObject* figure = nullptr;
    Camera* camera = nullptr;

    bool build() {
        testing_support::TempDir dir;
        if (!fbxgen::writeModel(fbxgen::figureModel(), dir / "figure.fbx")) return false;
        auto parsed = parseModelFile((dir / "figure.fbx").string());
        if (!parsed.ok) return false;
        Scene& s = world.scene();
        figure = ModelBuilder::build(s, parsed.data, "Figure");
        auto controller = std::make_shared<AnimatorController>();
        controller->addState("Walk", figure->getComponent<AnimationClipSet>()->find("Walk"));
        figure->addComponent<Animator>()->controller = controller;
        auto* camObject = s.createObject("Main Camera");
        camera = camObject->addComponent<Camera>();
        camera->fieldOfView = 30;
        camObject->transform().setPosition({4, 0.9f, 0});
        camObject->transform().lookAt({0, 0.9f, 0});
        auto* sun = s.createObject("Sun");
        sun->transform().setEulerAngles({40, -60, 0});
        sun->addComponent<Light>()->type = Light::Type::Directional;
        RenderSettings::of(world.engine()).skyColor = kSky;
        RenderSettings::of(world.engine()).ambientColor = {0.3f, 0.3f, 0.3f, 1};
        return true;
    }
    SkinnedMeshRenderer* renderer(const char* name) const { return figure->find(name)->getComponent<SkinnedMeshRenderer>(); }
    // The centre of the posed vertices that follow `bone` alone, where the CPU form puts them, on the screen.
    std::pair<int, int> pixelOf(const char* mesh, const std::string& bone) const {
        SkinnedMeshRenderer* r = renderer(mesh);
        auto it = std::find_if(r->bones.begin(), r->bones.end(), [&](auto& b) { return b->name() == bone; });
        uint32_t index = uint32_t(it - r->bones.begin());
        SkinnedVertices v = posedVertices(*r);
        Vec3 sum;
        int n = 0;
        for (size_t i = 0; i < v.positions.size(); ++i)
            if (r->sharedMesh->boneWeights[i].bone[0] == index && r->sharedMesh->boneWeights[i].weight[0] > 0.99f)
                sum += r->transform().transformPoint(v.positions[i]), ++n;
        Vec3 p = camera->worldToViewportPoint(sum / float(std::max(n, 1)), float(kWidth) / kHeight);
        return {int(p.x * kWidth), int(p.y * kHeight)};
    }
};

Shot draw(GLRenderer& renderer, Scene& scene) {
    Shot s;
    renderer.render(scene, kWidth, kHeight);
    s.rgba.resize(size_t(kWidth * kHeight * 4));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, s.rgba.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return s;
}

void checkFigure(const char* profile) {
    FigureWorld f;
    ASSERT_TRUE(f.build());
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize()) << "the shaders do not build in " << profile;
    Scene& scene = f.world.scene();

    // The bind pose without skinning: the same meshes with no bones to follow.
    std::vector<std::vector<Ref<GameObject>>> bones;
    for (const char* mesh : {"Body", "Skin"}) bones.push_back(std::exchange(f.renderer(mesh)->bones, {}));
    const Shot bind = draw(renderer, scene);
    f.renderer("Body")->bones = bones[0];
    f.renderer("Skin")->bones = bones[1];
    const auto footAtBind = f.pixelOf("Body", "FootR");

    f.world.runFrames(16);  // Walk at 0.25 s: thighs together, the right knee bent 60 degrees
    const Shot quarter = draw(renderer, scene);
    const auto footAtQuarter = f.pixelOf("Body", "FootR");
    f.world.runFrames(16);  // 0.5 s: the longest stride, left leg back
    const Shot half = draw(renderer, scene);
    const auto footAtHalf = f.pixelOf("Body", "FootR");
    quarter.save(std::string("figure_walk_0.25_") + profile + ".png");
    half.save(std::string("figure_walk_0.5_") + profile + ".png");

    const int hips = kHeight / 2;  // the camera is level with the hips
    EXPECT_GT(differing(quarter, half, 0, hips), 400);
    EXPECT_GT(differing(bind, quarter, 0, hips), 400);
    EXPECT_GT(differing(bind, half, 0, hips), 400);
    EXPECT_LT(differing(bind, quarter, hips + 20, kHeight) + differing(bind, half, hips + 20, kHeight),
              differing(bind, quarter, 0, hips) / 2);  // the head and chest barely move
    // The GPU draws each foot where the CPU form puts it, and the foot has left its bind place.
    for (auto [shot, foot] : {std::pair{&bind, footAtBind}, std::pair{&quarter, footAtQuarter}, std::pair{&half, footAtHalf}})
        EXPECT_FALSE(shot->sky(foot.first, foot.second)) << foot.first << "," << foot.second;
    EXPECT_TRUE(quarter.sky(footAtBind.first, footAtBind.second));
    EXPECT_GT(std::abs(footAtHalf.first - footAtBind.first), 10);

    // Like mesh renderers: a disabled renderer and an empty material slot draw nothing.
    const auto head = f.pixelOf("Skin", "Head");
    EXPECT_FALSE(half.sky(head.first, head.second));
    f.renderer("Skin")->setEnabled(false);
    EXPECT_TRUE(draw(renderer, scene).sky(head.first, head.second));
    f.renderer("Skin")->setEnabled(true);
    f.renderer("Skin")->setSharedMaterials({nullptr});
    EXPECT_TRUE(draw(renderer, scene).sky(head.first, head.second));
}

}  // namespace

TEST(GLRenderer, FigureWalksOnTheGpuWhereTheCpuFormPutsIt) {
    testing_support::Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct {
        const char* name;
        int profile, major, minor;
    } profiles[] = {{"gl33", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {"gles30", SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (auto p : profiles) {
        SCOPED_TRACE(p.name);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* window = SDL_CreateWindow("figure", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        ASSERT_TRUE(window) << SDL_GetError();
        SDL_GLContext ctx = SDL_GL_CreateContext(window);
        ASSERT_TRUE(ctx) << SDL_GetError();
        EXPECT_EQ(epoxy_is_desktop_gl(), p.profile == SDL_GL_CONTEXT_PROFILE_CORE);
        checkFigure(p.name);
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}
