/*
 * Checks how a line renderer, a particle system and the render settings treat ordinary and
 * out-of-range values. Particle counts are derived from rate, lifetime and simulated time, so
 * those tests depend on how long the world runs between calls.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "tests/common/TestWorld.h"

using namespace engine;

TEST(LineRenderer, PointsAndLocalSpace) {
    testing_support::TestWorld world;
    auto* go = world.scene().createObject("Route");
    auto* line = go->addComponent<LineRenderer>();
    line->setPositionCount(3);
    line->setPosition(1, {1, 0, 0});
    line->setPosition(7, {9, 9, 9});  // ignored
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->getPosition(1), Vec3(1, 0, 0));
    // Reading outside the line gives the zero vector, just as writing outside it changes nothing.
    EXPECT_EQ(line->getPosition(-1), Vec3());
    line->useWorldSpace = false;
    go->transform().setPosition({0, 0, 5});
    // With local points the object's transform is applied: (1, 0, 0) on an object at (0, 0, 5)
    // gives (1, 0, 5).
    EXPECT_EQ(line->worldPositions()[1], Vec3(1, 0, 5));
    line->setPositionCount(-2);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST(ParticleSystem, PlayEmitsStopFadesOut) {
    testing_support::TestWorld world;
    auto* go = world.scene().createObject("ExhaustSmokeSemi");
    auto* smoke = go->addComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    world.runFrames(5);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_TRUE(smoke->particles().empty());
    smoke->emission.rateOverTime = 20;
    smoke->startLifetime = 1;
    smoke->play();
    world.runFor(0.5);
    EXPECT_TRUE(smoke->isPlaying());
    // 20 per second for 0.5 s makes 10; the tolerance of one allows for frame steps.
    EXPECT_NEAR(double(smoke->particles().size()), 10.0, 1.0);
    smoke->stop();
    EXPECT_FALSE(smoke->isPlaying());
    // Longer than the lifetime of 1 s, so even a particle emitted just before the stop has
    // expired.
    world.runFor(1.1);
    EXPECT_TRUE(smoke->particles().empty());
    smoke->maxParticles = 5;
    smoke->play();
    world.runFor(1.0);
    // The rate alone would give about 20 particles in this second; the cap holds them at 5.
    EXPECT_LE(smoke->particles().size(), 5u);
    smoke->emission.enabled = false;
    world.runFor(1.1);
    EXPECT_TRUE(smoke->particles().empty());
    // Switching emission off starves the system without stopping it, unlike stop().
    EXPECT_TRUE(smoke->isPlaying());
}

TEST(RenderSettings, MenuValuesAreKeptInRange) {
    testing_support::TestWorld world;
    RenderSettings& rs = RenderSettings::of(world.engine());
    EXPECT_EQ(&RenderSettings::of(world.engine()), &rs);
    struct {
        int asked, got;
    } msaa[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {8, 8}, {16, 8}, {-1, 1}};
    // Sample counts round down to 1, 2, 4 or 8, so 3 gives 2 and 16 gives 8; anything below 1
    // gives 1.
    for (auto c : msaa) {
        rs.setMsaa(c.asked);
        EXPECT_EQ(rs.msaa(), c.got) << c.asked;
    }
    rs.setRenderScale(3);
    EXPECT_EQ(rs.renderScale(), 2.0f);
    rs.setRenderScale(0);
    EXPECT_EQ(rs.renderScale(), 0.1f);
    rs.setGlobalMipLimit(5);
    EXPECT_EQ(rs.globalMipLimit(), 3);
    int count = int(rs.qualityLevels().size());
    ASSERT_GT(count, 1);
    rs.setQualityLevel(count - 1);
    EXPECT_EQ(rs.qualityLevel(), count - 1);
    // Choosing a level also replaces the sample count set by hand above.
    EXPECT_EQ(rs.msaa(), rs.qualityLevels().back().msaa);
    rs.setQualityLevel(count);
    EXPECT_EQ(rs.qualityLevel(), count - 1);
}
