/*
 * Drives weather changes through the manager and reads the outcome from the system beside it on
 * the same object. Covered are a timed blend, numbers outside the lists, and a weather passed by
 * value.
 */
#include "tests/engine/sky/SkyFixture.h"

using namespace engine;
using testing_support::SkyFixture;

using WeatherManagerTest = SkyFixture;

TEST_F(WeatherManagerTest, TransitionBlendsAndEndsOnItsTarget) {
    WeatherSystem* w = copy(12, 0, "Clear");
    auto* manager = w->getComponent<WeatherManager>();
    // With four seconds in all, the first check at 2 s falls in the middle of the blend and the
    // second at 4.5 s just after its end.
    manager->transitionSeconds = 4;
    const WeatherParameters clear = w->weatherParameters();
    const int storm = weatherIndex("Storm");
    const WeatherParameters target = w->weatherTypes[size_t(storm)].parameters;
    manager->changeWeather(storm);
    // The current index switches at once; only the parameters take time to follow.
    EXPECT_EQ(w->currentWeather(), storm);
    EXPECT_TRUE(manager->transitioning());

    world.runFor(2);
    const WeatherParameters half = w->weatherParameters();
    // The wide margins ask for a value clearly between both ends, without fixing the curve of the
    // blend.
    EXPECT_GT(half.cloudCover, clear.cloudCover + 0.1f);
    EXPECT_LT(half.cloudCover, target.cloudCover - 0.1f);
    EXPECT_GT(half.rain, 0.2f);
    EXPECT_LT(half.rain, 0.8f);

    world.runFor(2.5);
    EXPECT_FALSE(manager->transitioning());
    const WeatherParameters end = w->weatherParameters();
    // Exact equality: the blend must land on the target, not merely come near it.
    EXPECT_EQ(end.cloudCover, target.cloudCover);
    EXPECT_EQ(end.fog, target.fog);
    EXPECT_EQ(end.rain, target.rain);
    EXPECT_EQ(end.wind, target.wind);
    EXPECT_EQ(end.lightning, target.lightning);
    EXPECT_EQ(end.temperature, target.temperature);
}

TEST_F(WeatherManagerTest, ChangesOutsideTheListsAreHeldOrIgnored) {
    WeatherSystem* w = copy(12, 0, "Cloudy");
    auto* manager = w->getComponent<WeatherManager>();
    // A weather index outside the list is dropped and starts no transition, whereas quality 40 and
    // cloud type -3 below are held at the nearest end of their lists.
    manager->changeWeather(99);
    manager->changeWeather(-1);
    EXPECT_EQ(w->currentWeather(), weatherIndex("Cloudy"));
    EXPECT_FALSE(manager->transitioning());
    manager->setCloudQuality(40);
    EXPECT_EQ(w->cloudQuality(), int(w->cloudQualities.size()) - 1);
    manager->setCloudType(-3);
    EXPECT_EQ(w->cloudType(), 0);
    manager->setSunShafts(false);
    EXPECT_FALSE(w->sunShafts);
}

TEST_F(WeatherManagerTest, WeatherGivenByValueFindsItsEntryByName) {
    WeatherSystem* w = copy(12, 0, "Clear");
    auto* manager = w->getComponent<WeatherManager>();
    manager->transitionSeconds = 0;
    // This is a copy, so it has to be matched to its list entry by content and not by address.
    WeatherType fog = w->weatherTypes[size_t(weatherIndex("Fog"))];
    manager->changeWeather(fog);
    EXPECT_EQ(w->currentWeather(), weatherIndex("Fog"));
    EXPECT_EQ(w->weatherParameters().fog, fog.parameters.fog);
}
