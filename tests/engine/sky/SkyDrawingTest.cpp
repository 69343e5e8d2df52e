/*
 * Runs copies of the weather template and reads what reaches the engine's SkyDrawing and
 * RenderSettings, the sun light and the rain particles. The weather tests change the system or its
 * manager and then run at least one frame, because the results are read from the state that frame
 * leaves behind. The cloud noise is sampled directly, with no frames.
 */
#include "engine/image/Texture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyDrawing.h"
#include "engine/sky/CloudNoise.h"
#include "tests/engine/sky/SkyFixture.h"

using namespace engine;
using testing_support::SkyFixture;

using SkyDrawingTest = SkyFixture;

TEST_F(SkyDrawingTest, CloudQualitySetsTheNoisePictureAndTypeTheShape) {
    WeatherSystem* w = copy(12, 0, "Cloudy");
    SkyDrawing& sky = SkyDrawing::of(world.engine());
    // The picture is read only after a frame has followed the change, and its width must be the
    // one listed for that quality.
    for (int q = 0; q < int(w->cloudQualities.size()); ++q) {
        w->setCloudQuality(q);
        world.runFrames(1);
        ASSERT_TRUE(sky.cloudTexture);
        EXPECT_EQ(sky.cloudTexture->width(), w->cloudQualities[size_t(q)].textureSize);
    }
    for (int t = 0; t < int(w->cloudTypes.size()); ++t) {
        w->setCloudType(t);
        world.runFrames(1);
        // Exact equality: the type's numbers must reach the drawing unscaled.
        EXPECT_EQ(sky.cloudScale, w->cloudTypes[size_t(t)].scale);
        EXPECT_EQ(sky.cloudSharpness, w->cloudTypes[size_t(t)].sharpness);
    }
}

TEST_F(SkyDrawingTest, CloudNoiseTilesAndMoreOctavesAddDetail) {
    // Coordinates 0 and 1 are opposite edges of the tile. Equal values there, once across x and
    // once across y, mean the picture repeats without a seam.
    EXPECT_NEAR(CloudNoise::sample(0.0f, 0.3f, 4, 9), CloudNoise::sample(1.0f, 0.3f, 4, 9), 1e-5);
    EXPECT_NEAR(CloudNoise::sample(0.2f, 0.0f, 4, 9), CloudNoise::sample(0.2f, 1.0f, 4, 9), 1e-5);
    // Adds up the absolute steps between neighbours at 512 places along one row. Finer octaves add
    // more ups and downs, so the sum grows with detail even though the overall range hardly tells
    // the two apart.
    auto roughness = [](int octaves) {
        float sum = 0;
        for (int i = 0; i < 512; ++i) {
            float x = float(i) / 512.0f;
            sum += std::fabs(CloudNoise::sample(x + 1.0f / 512, 0.4f, octaves, 3) - CloudNoise::sample(x, 0.4f, octaves, 3));
        }
        return sum;
    };
    EXPECT_GT(roughness(6), roughness(2) * 1.5f);
    // The same three arguments must give the same pixels again; changing only the last, from 5 to
    // 6, must give others.
    auto a = CloudNoise::make(32, 3, 5), b = CloudNoise::make(32, 3, 5), c = CloudNoise::make(32, 3, 6);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_NE(a->pixels(), c->pixels());
}

TEST_F(SkyDrawingTest, FogAndAmbientFollowTheWeatherAndTheHour) {
    RenderSettings& rs = RenderSettings::of(world.engine());
    WeatherSystem* w = copy(12, 0, "Clear");
    world.runFrames(1);
    EXPECT_FALSE(rs.fog);
    const float dayAmbient = rs.ambientColor.g;
    // Set to zero before the change, so the next frame holds the fog weather in full and its
    // density can be compared with the list entry instead of a blend.
    w->getComponent<WeatherManager>()->transitionSeconds = 0;
    w->getComponent<WeatherManager>()->changeWeather(weatherIndex("Fog"));
    world.runFrames(1);
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.fogMode, RenderSettings::FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(rs.fogDensity, w->weatherTypes[size_t(weatherIndex("Fog"))].parameters.fog);
    // Fog takes the horizon's colour, so distant ground fades into the edge of the sky.
    EXPECT_EQ(rs.fogColor, SkyDrawing::of(world.engine()).horizonColor);
    // Time of day is a fraction of the day: 0 is midnight and 0.5 is noon.
    w->setTimeOfDay(0);
    world.runFrames(1);
    EXPECT_LT(rs.ambientColor.g, dayAmbient * 0.5f);
}

TEST_F(SkyDrawingTest, SunIsWarmNearTheHorizonAndTheCloudsDimIt) {
    // A quarter past six gives a low sun to set against noon; less blue in its light is what
    // counts as warm here.
    WeatherSystem* w = copy(6, 15, "Clear");
    world.runFrames(1);
    const Color lowColor = w->sun->color;
    const float lowIntensity = w->sun->intensity;
    w->setTimeOfDay(0.5f);
    world.runFrames(1);
    EXPECT_LT(lowColor.b, w->sun->color.b - 0.2f);
    EXPECT_LT(lowIntensity, w->sun->intensity);
    const float clearNoon = w->sun->intensity;
    w->getComponent<WeatherManager>()->transitionSeconds = 0;
    w->getComponent<WeatherManager>()->changeWeather(weatherIndex("Storm"));
    world.runFrames(1);
    EXPECT_LT(w->sun->intensity, clearNoon * 0.5f);
    EXPECT_LT(SkyDrawing::of(world.engine()).sunVisibility, 0.5f);
}

TEST_F(SkyDrawingTest, RainFallsAroundTheMainCameraOnlyWhenItRains) {
    WeatherSystem* w = copy(12, 0, "Rain");
    world.runFor(1);
    ParticleSystem* rain = w->rain.get();
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->emission.enabled);
    EXPECT_GT(rain->particles().size(), 500u);
    // The fixture's camera stands at (5, 2, -3). The rain shares its x and z and hangs more than 5
    // above its height.
    Vec3 at = rain->transform().position();
    EXPECT_NEAR(at.x, 5, 1e-4);
    EXPECT_NEAR(at.z, -3, 1e-4);
    EXPECT_GT(at.y, 2 + 5);
    float spreadX = 0;
    for (const auto& p : rain->particles()) spreadX = std::max(spreadX, std::fabs(p.position.x - at.x));
    EXPECT_GT(spreadX, 5);  // a curtain around the camera, not a jet from one point

    w->getComponent<WeatherManager>()->transitionSeconds = 0;
    w->getComponent<WeatherManager>()->changeWeather(weatherIndex("Clear"));
    // Switching emission off only stops new drops, so two seconds are run for those already
    // falling to disappear.
    world.runFor(2);
    EXPECT_FALSE(rain->emission.enabled);
    EXPECT_TRUE(rain->particles().empty());
}

TEST_F(SkyDrawingTest, SwitchesAndFlashesReachTheDrawing) {
    WeatherSystem* w = copy(15, 0, "Storm");
    SkyDrawing& sky = SkyDrawing::of(world.engine());
    // One switch is set on the system and the other through the manager; both must arrive in the
    // drawing.
    w->cloudShadows = false;
    w->getComponent<WeatherManager>()->setSunShafts(false);
    world.runFrames(1);
    EXPECT_FALSE(sky.cloudShadows);
    EXPECT_FALSE(sky.sunShafts);
    w->cloudShadows = true;
    w->sunShafts = true;
    world.runFrames(1);
    EXPECT_TRUE(sky.cloudShadows);
    EXPECT_TRUE(sky.sunShafts);
    EXPECT_GT(sky.cloudCover, 0.9f);

    float brightest = 0, ambientAtFlash = 0;
    const float calmAmbient = RenderSettings::of(world.engine()).ambientColor.g;
    // Lightning comes only now and then, so 3840 frames are searched. The ambient light is kept
    // from the frame with the strongest flash, as a later frame would already have dimmed.
    for (int i = 0; i < 64 * 60; ++i) {
        world.runFrames(1);
        if (sky.lightningFlash > brightest) {
            brightest = sky.lightningFlash;
            ambientAtFlash = RenderSettings::of(world.engine()).ambientColor.g;
        }
    }
    EXPECT_EQ(brightest, 1.0f);
    EXPECT_GT(ambientAtFlash, calmAmbient + 0.3f);
}
