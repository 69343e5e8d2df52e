/*
 * Checks the pipeline value object and how the settings choose between pipelines. The one attached
 * to the current quality level comes first, then the default one, then the settings' own values;
 * the effective getters read whichever is chosen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSettings.h"

using engine::RenderSettings;

TEST(RenderPipeline, CopyIsIndependentOfItsOriginal) {
    RenderSettings::Pipeline original;
    original.setMsaa(4);
    original.setRenderScale(0.75f);
    RenderSettings::Pipeline copy = original;
    copy.setMsaa(8);
    copy.setRenderScale(3);
    EXPECT_EQ(original.msaa(), 4);
    EXPECT_FLOAT_EQ(original.renderScale(), 0.75f);
    EXPECT_EQ(copy.msaa(), 8);
    EXPECT_FLOAT_EQ(copy.renderScale(), 2);  // clamped as the settings' own scale is
}

TEST(RenderPipeline, SampleCountsTakeTheAllowedCountBelow) {
    // A count between two allowed ones takes the lower, so 7 gives 4; 0 is raised to 1 and 128 is
    // cut to 8.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {7, 4}, {8, 8}, {128, 8}};
    for (auto [asked, got] : cases) {
        RenderSettings::Pipeline p;
        p.setMsaa(asked);
        EXPECT_EQ(p.msaa(), got) << asked;
    }
}

TEST(RenderPipeline, LevelPipelineOverDefaultOverSettingsOwnValues) {
    RenderSettings settings;
    settings.setMsaa(2);
    settings.setRenderScale(1.5f);
    EXPECT_EQ(settings.pipelineInEffect(), nullptr);
    EXPECT_EQ(settings.effectiveMsaa(), 2);
    EXPECT_FLOAT_EQ(settings.effectiveRenderScale(), 1.5f);

    auto fallback = std::make_shared<RenderSettings::Pipeline>();
    fallback->setMsaa(4);
    fallback->setRenderScale(0.5f);
    settings.defaultPipeline = fallback;
    // The default pipeline hides the settings' own 2 and 1.5 as soon as it is assigned.
    EXPECT_EQ(settings.effectiveMsaa(), 4);
    EXPECT_FLOAT_EQ(settings.effectiveRenderScale(), 0.5f);

    auto level = std::make_shared<RenderSettings::Pipeline>();
    level->setMsaa(8);
    // Level 3 must exist for this to work, since a level out of range is ignored, as with 99
    // below.
    settings.setQualityLevel(3);
    settings.setLevelPipeline(3, level);
    EXPECT_EQ(settings.pipelineInEffect(), level.get());
    EXPECT_EQ(settings.effectiveMsaa(), 8);
    settings.setQualityLevel(2);  // a level without one: the default again
    // The pipeline stays attached to level 3 but has no effect while level 2 is current.
    EXPECT_EQ(settings.pipelineInEffect(), fallback.get());
    settings.setLevelPipeline(99, level);  // no such level: ignored
    EXPECT_EQ(settings.pipelineInEffect(), fallback.get());
}

TEST(RenderPipeline, SkyMaterialGivesTheStaticSkyColour) {
    RenderSettings settings;
    // With no skybox the colour comes from skyColor; once a sky material is set, its color is used
    // instead.
    EXPECT_EQ(settings.staticSkyColor().b, settings.skyColor.b);
    auto sky = std::make_shared<engine::Material>();
    sky->color = {0.1f, 0.2f, 0.3f, 1};
    settings.skybox = sky;
    EXPECT_FLOAT_EQ(settings.staticSkyColor().g, 0.2f);
}
