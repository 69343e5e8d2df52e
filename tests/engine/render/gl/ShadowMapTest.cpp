// Shadow maps: the choice of mode, size and covered box as arithmetic, then screenshots under Xvfb of a box on
// the ground lit by the sun with hard, soft and no shadows, and with the render settings' shadows disabled.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/ShadowMap.h"
#include "tests/engine/render/gl/GlTestWindow.h"
#include "tests/engine/render/gl/LitBoxScene.h"

using namespace engine;
using testing_support::brightness;
using testing_support::kHeight;
using testing_support::kWidth;
using testing_support::LitBoxScene;

namespace {

using Q = RenderSettings::ShadowQuality;
using S = Light::Shadows;
using M = ShadowMap::Mode;

// Makes a light that belongs to no scene, so the tables below need neither a world nor a GL
// context.
Light directionalLight(S shadows) {
    Light l;
    l.type = Light::Type::Directional;
    l.shadows = shadows;
    return l;
}

}  // namespace

// The settings can lower what the light asks for but never raise it: Soft under HardOnly becomes
// Hard, while Hard under All stays Hard.
TEST(ShadowMap, ModeFollowsTheLightAndTheRenderSettings) {
    struct Row {
        S light;
        Q quality;
        M want;
    } rows[] = {
        {S::None, Q::All, M::None},      {S::Hard, Q::All, M::Hard},      {S::Soft, Q::All, M::Soft},
        {S::Soft, Q::HardOnly, M::Hard}, {S::Hard, Q::HardOnly, M::Hard}, {S::Soft, Q::Disable, M::None},
        {S::Hard, Q::Disable, M::None},
    };
    RenderSettings settings;
    for (const Row& r : rows) {
        settings.shadows = r.quality;
        EXPECT_EQ(ShadowMap::modeFor(directionalLight(r.light), settings), r.want)
            << int(r.light) << " under " << int(r.quality);
    }
    // The last table row left the quality at Disable, which would give None for a directional
    // light too. Setting it back to All makes the light's type the one possible cause.
    for (Light::Type t : {Light::Type::Point, Light::Type::Spot}) {
        Light l = directionalLight(S::Hard);
        l.type = t;
        settings.shadows = Q::All;
        EXPECT_EQ(ShadowMap::modeFor(l, settings), M::None) << "point and spot lights cast none";
    }
    // The quality is still All and the light is directional with hard shadows, so the zero
    // distance alone has to turn them off.
    settings.shadowDistance = 0;
    EXPECT_EQ(ShadowMap::modeFor(directionalLight(S::Hard), settings), M::None);
}

TEST(ShadowMap, ResolutionIsTheLightsOwnOrTheQualitys) {
    using LR = Light::ShadowResolution;
    using SR = RenderSettings::ShadowResolution;
    // In the first four rows the light defers to the settings. In the last four it names its own
    // size and the settings name a different one, so a mix-up shows: Low under VeryHigh must give
    // 512, not 4096.
    struct Row {
        LR light;
        SR settings;
        int want;
    } rows[] = {
        {LR::FromQuality, SR::Low, 512},  {LR::FromQuality, SR::Medium, 1024}, {LR::FromQuality, SR::High, 2048},
        {LR::FromQuality, SR::VeryHigh, 4096}, {LR::Low, SR::VeryHigh, 512},   {LR::Medium, SR::Low, 1024},
        {LR::High, SR::Low, 2048},        {LR::VeryHigh, SR::Low, 4096},
    };
    RenderSettings settings;
    for (const Row& r : rows) {
        Light l = directionalLight(S::Soft);
        l.shadowResolution = r.light;
        settings.shadowResolution = r.settings;
        EXPECT_EQ(ShadowMap::resolutionFor(l, settings), r.want);
    }
}

TEST(ShadowMap, LightMatrixCoversTheShadowDistanceInFrontOfTheCamera) {
    Vec3 eye{10, 2, -5}, forward{0, 0, 1}, light = Vec3{0.3f, -0.8f, 0.5f}.normalized();
    Mat4 m = ShadowMap::lightMatrix(light, eye, forward, 40, 1024);
    // A point is covered when the matrix takes it into the cube from -1 to 1 on all three axes,
    // GL's clip volume.
    auto inside = [&](Vec3 p) {
        Vec3 c = m.transformPoint(p);
        return std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && c.z >= -1 && c.z <= 1;
    };
    EXPECT_TRUE(inside(eye));
    EXPECT_TRUE(inside(eye + Vec3{0, 0, 35}));
    EXPECT_TRUE(inside(eye + Vec3{12, -2, 20}));
    EXPECT_TRUE(inside(eye + Vec3{0, 30, 20}));  // a tall caster above the box still casts into it
    // With a shadow distance of 40, a point 70 m ahead has to fall outside, as does one 40 m to
    // the side. These two keep the box from simply growing until it holds everything, which would
    // waste the map's texels.
    EXPECT_FALSE(inside(eye + Vec3{0, 0, 70}));
    EXPECT_FALSE(inside(eye + Vec3{-40, 0, 20}));
}

namespace {

// Ground pixels along a line across the shadow whose brightness lies well between shadow and sun: the blur.
int penumbraPixels(const std::vector<uint8_t>& pixels, const LitBoxScene& s, float dark, float lit) {
    // The 801 samples are 7.5 mm apart, so neighbours often land on the same pixel. The set lets
    // each pixel count once, making the result a width in pixels and not in samples.
    std::set<std::pair<int, int>> seen;
    int count = 0;
    for (int i = 0; i <= 800; ++i) {
        // Runs from -3 m at i = 0 through the shadow point at i = 400 to +3 m at i = 800, far
        // enough to cross both edges of the shadow of a 1.5 m block.
        Vec3 p = s.shadowPoint() + s.across() * (-3.0f + 6.0f * float(i) / 800.0f);
        Vec3 v = s.cam->worldToViewportPoint(p, float(kWidth) / kHeight);
        auto px = std::make_pair(int(v.x * kWidth), int(v.y * kHeight));
        if (!seen.insert(px).second) continue;
        float b = brightness(pixels, *s.cam, p);
        // Keeps the middle 60 percent of the range: with dark 0.2 and lit 0.7, brightness between
        // 0.3 and 0.6 counts. The margins leave out small variations in full shadow and full sun.
        count += b > dark + 0.2f * (lit - dark) && b < lit - 0.2f * (lit - dark);
    }
    return count;
}

}  // namespace

TEST(GLRenderer, ShadowMapScreenshotsOfABoxInTheSun) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    LitBoxScene s;
    RenderSettings& rs = RenderSettings::of(s.world.engine());
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    auto shot = [&](const char* name) { return s.render(renderer, window, std::string("shadow_") + name); };

    // This frame supplies `lit`, the reference for the later frames, so it has to come first. The
    // shadow point must match it here, or a darker spot there later would prove nothing about
    // shadows.
    s.sun->shadows = S::None;
    auto none = shot("none");
    const float lit = brightness(none, *s.cam, LitBoxScene::litPoint());
    EXPECT_GT(lit, 0.5f);
    EXPECT_NEAR(brightness(none, *s.cam, s.shadowPoint()), lit, 0.03f) << "no shadow without the light's shadows";

    s.sun->shadows = S::Hard;
    auto hard = shot("hard");
    // The hard shadow supplies `dark`, the second reference, which the soft and offscreen frames
    // are compared with.
    const float dark = brightness(hard, *s.cam, s.shadowPoint());
    EXPECT_LT(dark, lit * 0.5f);
    EXPECT_NEAR(brightness(hard, *s.cam, LitBoxScene::litPoint()), lit, 0.03f);

    s.sun->shadows = S::Soft;
    auto soft = shot("soft");
    EXPECT_NEAR(brightness(soft, *s.cam, s.shadowPoint()), dark, 0.05f);
    // Hard edges can have in-between pixels as well, so the soft count is compared with the hard
    // one plus a margin of 3, not with zero.
    EXPECT_GT(penumbraPixels(soft, s, dark, lit), penumbraPixels(hard, s, dark, lit) + 3) << "soft edges are blurred";

    rs.shadows = Q::HardOnly;
    // The light still asks for Soft. The camera and objects have not changed since the hard frame,
    // so the pictures can be compared byte for byte.
    EXPECT_TRUE(shot("soft_as_hard") == hard) << "HardOnly draws soft shadows as hard ones";

    rs.shadows = Q::Disable;
    auto disabled = shot("disabled");
    EXPECT_NEAR(brightness(disabled, *s.cam, s.shadowPoint()), lit, 0.03f);

    // Each switch is put back before the next is tried, so a vanished shadow has one cause: first
    // the block stops casting, then the ground stops receiving.
    rs.shadows = Q::All;
    s.block->castShadows = false;
    EXPECT_NEAR(brightness(shot("no_caster"), *s.cam, s.shadowPoint()), lit, 0.03f);
    s.block->castShadows = true;
    s.ground->receiveShadows = false;
    EXPECT_NEAR(brightness(shot("no_receiver"), *s.cam, s.shadowPoint()), lit, 0.03f);

    // Drawn offscreen for multi-sampling and render scale, the shadow pass puts back the target it found.
    s.ground->receiveShadows = true;
    // Hard again, because `dark` was measured with hard shadows and is used for this frame too.
    s.sun->shadows = S::Hard;
    rs.setMsaa(4);
    rs.setRenderScale(0.75f);
    auto offscreen = shot("offscreen");
    EXPECT_NEAR(brightness(offscreen, *s.cam, s.shadowPoint()), dark, 0.05f);
    EXPECT_NEAR(brightness(offscreen, *s.cam, LitBoxScene::litPoint()), lit, 0.03f);
}

// A skinned block casts the shadow of its posed shape: its one bone carries it sideways, and the shadow goes too.
TEST(GLRenderer, SkinnedBlockCastsItsPosedShadow) {
    testing_support::GlTestWindow window(kWidth, kHeight);
    if (window.xvfbMissing()) GTEST_SKIP() << window.problem();
    ASSERT_EQ(window.problem(), "");
    LitBoxScene s;
    GLRenderer renderer;
    ASSERT_TRUE(renderer.initialize());
    s.sun->shadows = S::Hard;
    s.ground->receiveShadows = true;

    // The block's mesh and material on a skinned renderer at the same place, every vertex on one bone.
    GameObject& blockObject = s.block->gameObject();
    auto mesh = blockObject.getComponent<MeshFilter>()->mesh();
    // A copy, so the bone weights and bind pose added below do not reach the mesh that the
    // original block uses.
    auto skinnedMesh = std::make_shared<Mesh>(*mesh);
    // Every vertex follows bone 0 with weight 1; the other three slots have weight 0 and add
    // nothing.
    skinnedMesh->boneWeights.assign(skinnedMesh->positions.size(), BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    // With an identity bind pose and the bone at its parent's origin, the rest pose leaves each
    // vertex where it was. The first frame can therefore expect the original block's shadow.
    skinnedMesh->bindPoses = {Mat4::identity()};
    GameObject* skinnedObject = s.world.scene().createObject("SkinnedBlock");
    skinnedObject->transform().setPosition(blockObject.transform().position());
    GameObject* bone = s.world.scene().createObject("Bone");
    bone->setParent(skinnedObject, false);
    auto* skinned = skinnedObject->addComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = skinnedMesh;
    skinned->bones = {Ref<GameObject>(bone)};
    skinned->setSharedMaterials(s.block->sharedMaterials());
    // The plain block has to go, or its own shadow would stay at the old place and hide whether
    // the skinned one had moved.
    blockObject.setActive(false);

    // Six metres is several times the block's width of 1.5 m, so the old and new shadows do not
    // overlap across the light.
    const Vec3 shift = s.across() * 6.0f;
    auto rest = s.render(renderer, window, "shadow_skinned_rest");
    const float lit = brightness(rest, *s.cam, LitBoxScene::litPoint());
    EXPECT_LT(brightness(rest, *s.cam, s.shadowPoint()), lit - 0.2f) << "the bone at rest: the shadow where it was";
    // The parent object was given a position but no rotation, so this local shift is the same
    // vector in the world, and the shadow point can be moved by it directly.
    bone->transform().setLocalPosition(shift);
    auto moved = s.render(renderer, window, "shadow_skinned_moved");
    EXPECT_NEAR(brightness(moved, *s.cam, s.shadowPoint()), lit, 0.05f) << "the old place is in the sun";
    // Checking the new place as well tells a shadow that moved from one that merely vanished.
    EXPECT_LT(brightness(moved, *s.cam, s.shadowPoint() + shift), lit - 0.2f) << "the shadow went with the bone";
}
