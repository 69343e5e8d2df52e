/*
 * Drives the day clock, calendar, weather and sky lights frame by frame through copies of one
 * weather template. Settings meant for a copy are written to the template first, and copy() then
 * makes the instance under test with its start time and weather. Clock, date and hour event are
 * checked straight after a change, while the look and the lights are read once a frame has run.
 * Destroying completes only at the end of a frame, so tests that make one copy per row run a frame
 * before the next.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyDrawing.h"
#include "engine/sky/WeatherMenu.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/sky/SkyFixture.h"

using namespace engine;
using testing_support::SkyFixture;

namespace {

// Counts the hour-changed events it hears and keeps the hours they gave.
struct HourLog {
    std::vector<int> hours;
    void listen(WeatherSystem& w) {
        // The listener keeps this log's address, so the log must stay where it is and outlive
        // every hour change of w.
        w.hourChanged.add([this](int h) { hours.push_back(h); });
    }
};

// Waits for the weather system to report itself initialised and notes the frame it resumed in.
class InitWaiter : public Component {
public:
    Ref<WeatherSystem> system;
    // Stays -1 until the sequence has passed its wait, so a sequence that never resumed can be
    // told from one that did.
    int64_t resumedFrame = -1;
    Sequence wait() {
        // The reference is tested first, so an unset or destroyed system keeps the sequence
        // waiting instead of being called.
        co_await until([this] { return system && system->initialised(); });
        resumedFrame = engine().time().frameCount;
    }
};

}  // namespace

using WeatherSystemTest = SkyFixture;

TEST_F(WeatherSystemTest, ClockFollowsTheDayLength) {
    struct Row {
        float dayLength;  // seconds per game day
        int hour, minute;
        double seconds;  // of game time run
        int wantHour, wantMinute;
    } rows[] = {
        {1440, 12, 0, 60, 13, 0},    // a minute of play per game hour
        {240, 6, 0, 25, 8, 30},      // ten seconds per hour
        {2400, 23, 30, 75, 0, 15},   // over midnight
        {86400, 9, 15, 600, 9, 25},  // real time
    };
    // Row two as an example: 240 s per day is 10 s per hour, so 25 s are two and a half hours and
    // 6:00 becomes 8:30. In row three an hour takes 100 s, so 75 s are 45 minutes and 23:30
    // becomes 0:15.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dayLength);
        templateSystem().dayLength = r.dayLength;
        WeatherSystem* w = copy(r.hour, r.minute);
        world.runFor(r.seconds);
        EXPECT_EQ(w->hour(), r.wantHour);
        EXPECT_EQ(w->minute(), r.wantMinute);
        scene().destroy(&w->gameObject());
        world.runFrames(1);
    }
}

TEST_F(WeatherSystemTest, EveryMinuteSetReadsBackItsOwnHourAndMinute) {
    WeatherSystem* w = copy();
    for (int m = 0; m < 24 * 60; ++m) {
        // 1440 is 32 * 45, so only multiples of 45 minutes give an exact float. For the others the
        // quotient may lie just under the minute, and plain truncation would then read back the
        // minute before.
        w->setTimeOfDay(float(m) / 1440.0f);
        ASSERT_EQ(w->hour() * 60 + w->minute(), m) << "set " << m / 60 << ":" << m % 60;
    }
    w->setTimeOfDay(19.0f / 24.0f);
    EXPECT_EQ(w->hour(), 19);
    EXPECT_EQ(w->minute(), 0);
}

TEST_F(WeatherSystemTest, DateTurnsAtMidnightThroughMonthAndYearEnds) {
    struct Row {
        Date start, want;
    } rows[] = {
        {{31, 12, 2025}, {1, 1, 2026}}, {{28, 2, 2024}, {29, 2, 2024}}, {{29, 2, 2024}, {1, 3, 2024}},
        {{28, 2, 2025}, {1, 3, 2025}},  {{30, 4, 2025}, {1, 5, 2025}},
    };
    templateSystem().dayLength = 1440;  // one second per game minute
    // Two seconds take 23:59 to 0:01, past midnight once, so the date moves by exactly one day: 28
    // February leads to the 29th in 2024 but to 1 March in 2025.
    for (const Row& r : rows) {
        templateSystem().startDate = r.start;
        WeatherSystem* w = copy(23, 59);
        EXPECT_EQ(w->day(), r.start.day);
        world.runFor(2);
        EXPECT_EQ((Date{w->day(), w->month(), w->year()}), r.want);
        EXPECT_EQ(w->hour(), 0);
        scene().destroy(&w->gameObject());
        world.runFrames(1);
    }
}

TEST_F(WeatherSystemTest, HourChangedFiresOncePerWholeHour) {
    templateSystem().dayLength = 240;  // ten seconds per hour
    WeatherSystem* w = copy(12, 0);
    HourLog log;
    log.listen(*w);
    // 35 s are three and a half hours, which ends at 15:30: three whole hours are passed, and the
    // half hour adds no event.
    world.runFor(35);
    EXPECT_EQ(log.hours, (std::vector<int>{13, 14, 15}));

    log.hours.clear();
    w->setTimeOfDay(19.0f / 24.0f);  // across several hours: one event
    // No frame runs between the set and this check, so the event has to come from within
    // setTimeOfDay itself.
    EXPECT_EQ(log.hours, (std::vector<int>{19}));
    w->setTimeOfDay(19.5f / 24.0f);  // same hour: none
    EXPECT_EQ(log.hours.size(), 1u);

    log.hours.clear();
    w->timeFlow = false;
    // With time flowing, 100 s would be ten hours at this day length; stopped, the clock must keep
    // the 19:30 set above.
    world.runFor(100);
    EXPECT_TRUE(log.hours.empty());
    EXPECT_EQ(w->hour(), 19);
    EXPECT_EQ(w->minute(), 30);
}

TEST_F(WeatherSystemTest, ClockIsValidRightAfterCopying) {
    templateSystem().startDate = {29, 2, 2024};
    WeatherSystem* w = copy(19, 45, "Storm");
    // No frame has run yet: time, date, weather and temperature must be ready as soon as the copy
    // exists, although initialised() still answers false.
    EXPECT_EQ(w->hour(), 19);
    EXPECT_EQ(w->minute(), 45);
    EXPECT_EQ((Date{w->day(), w->month(), w->year()}), (Date{29, 2, 2024}));
    EXPECT_EQ(w->currentWeather(), weatherIndex("Storm"));
    EXPECT_NEAR(w->temperature(), 14, 5);
    EXPECT_FALSE(w->initialised());
}

TEST_F(WeatherSystemTest, WaitForInitialisedResumesInALaterFrame) {
    WeatherSystem* w = copy();
    auto* waiter = scene().createObject("Waiter")->addComponent<InitWaiter>();
    waiter->system = w;
    int64_t copiedIn = world.engine().time().frameCount;
    waiter->startSequence(waiter->wait());
    // Starting the sequence must not carry it past the wait, as the copy is not initialised in the
    // frame that made it.
    EXPECT_EQ(waiter->resumedFrame, -1);
    world.runFrames(2);
    EXPECT_TRUE(w->initialised());
    EXPECT_GT(waiter->resumedFrame, copiedIn);
}

TEST_F(WeatherSystemTest, TemplateNeverRunsAndIsNeverFoundWhileCopiesAre) {
    EXPECT_EQ(scene().findObjectOfType<WeatherSystem>(), nullptr);
    // Gives the template time to initialise and switch on the sky drawing, if it ran at all.
    world.runFor(5);
    EXPECT_FALSE(templateSystem().initialised());
    EXPECT_FALSE(SkyDrawing::of(world.engine()).active);

    WeatherSystem* w = copy();
    EXPECT_EQ(w->gameObject().parent(), nullptr);
    EXPECT_EQ(scene().findObjectOfType<WeatherSystem>(), w);
    EXPECT_EQ(scene().findObjectsOfType<WeatherSystem>().size(), 1u);
}

// find skips the scene walk while no copy has woken; it must still answer as findObjectOfType does.
TEST_F(WeatherSystemTest, FindAnswersAsTheSceneSearchThroughCopiesShownHiddenAndDestroyed) {
    EXPECT_EQ(WeatherSystem::find(scene()), nullptr) << "the template is no weather system of the scene";
    auto* hidden = scene().createObject("Hidden");
    hidden->setActive(false);
    // Added to an inactive object, the component does not wake, so find must not count it yet.
    WeatherSystem* late = hidden->addComponent<WeatherSystem>();
    EXPECT_EQ(WeatherSystem::find(scene()), nullptr);
    hidden->setActive(true);  // wakes now
    EXPECT_EQ(WeatherSystem::find(scene()), late);
    WeatherSystem* w = copy();
    // Two systems are shown now. Which of them comes first is left to the scene search, and find
    // has to give the same one.
    EXPECT_EQ(WeatherSystem::find(scene()), scene().findObjectOfType<WeatherSystem>());
    hidden->setActive(false);
    EXPECT_EQ(WeatherSystem::find(scene()), w);
    scene().destroy(&w->gameObject());
    EXPECT_EQ(WeatherSystem::find(scene()), w) << "until the end of the frame, as the scene search";
    world.runFrames(1);
    EXPECT_EQ(WeatherSystem::find(scene()), nullptr);
    // The component has woken before; find must count it again on a later showing, not only at its
    // first waking.
    hidden->setActive(true);
    EXPECT_EQ(WeatherSystem::find(scene()), late);
}

TEST_F(WeatherSystemTest, TimeSetWrapsAndIgnoresNonFiniteValues) {
    WeatherSystem* w = copy(10, 0);
    struct Row {
        float set;
        int wantHour, wantMinute;
        bool warns;
    } rows[] = {
        {1.0f, 0, 0, false},
        {-0.1f, 21, 36, false},
        {std::numeric_limits<float>::quiet_NaN(), 21, 36, true},
        {std::numeric_limits<float>::infinity(), 21, 36, true},
        {2.5f, 12, 0, false},
    };
    // The rows share one copy and depend on their order: -0.1 wraps to 0.9, which is 21:36, and
    // the two non-finite values after it must leave that time standing. 2.5 drops its whole days
    // and gives noon.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.set);
        // Emptied for each row, so a warning found below belongs to this value and not to an
        // earlier one.
        world.log().clear();
        w->setTimeOfDay(r.set);
        EXPECT_GE(w->timeOfDay(), 0.0f);
        EXPECT_LT(w->timeOfDay(), 1.0f);
        EXPECT_EQ(w->hour(), r.wantHour);
        EXPECT_EQ(w->minute(), r.wantMinute);
        EXPECT_EQ(world.log().contains("not a number"), r.warns);
    }
}

TEST_F(WeatherSystemTest, WeatherListKeepsNoEmptyEntries) {
    auto& list = templateSystem().weatherTypes;
    list.insert(list.begin() + 1, WeatherType{"", {}});
    list.push_back(WeatherType{"", {}});
    // The empty entry put in at index 1 moved this weather from 2 to 3. When the copy drops that
    // entry, its current index has to go back to 2, or it would name the following weather.
    templateSystem().startWeather = 3;  // "Overcast", which moves up when the empty entry goes
    // Made without copy(), so the template's startWeather alone picks the weather.
    WeatherSystem* w = scene().instantiate(*weatherTemplate)->getComponent<WeatherSystem>();
    ASSERT_EQ(w->weatherTypes.size(), WeatherSystem::defaultWeatherTypes().size());
    for (const WeatherType& t : w->weatherTypes) EXPECT_FALSE(t.name.empty());
    EXPECT_EQ(w->weatherTypes[size_t(w->currentWeather())].name, "Overcast");
}

TEST_F(WeatherSystemTest, LightningFlashesOnlyInStormsAndTheSameSeedGivesTheSameFlashes) {
    WeatherSystem* clear = copy(15, 0, "Clear");
    bool lit = false;
    for (int i = 0; i < 64 * 120; ++i) {
        world.runFrames(1);
        // The light may be on for only a few frames, so it is sampled after each one and the
        // result is kept.
        lit = lit || clear->lightning->enabled();
    }
    EXPECT_EQ(clear->lightningFlashes().flashCount(), 0);
    EXPECT_FALSE(lit);
    scene().destroy(&clear->gameObject());

    // Set before both copies are made, so they start from one seed. They then run through the same
    // frames, which makes their flash counts comparable.
    templateSystem().lightningSeed = 77;
    WeatherSystem* a = copy(15, 0, "Storm");
    WeatherSystem* b = copy(15, 0, "Storm");
    for (int i = 0; i < 64 * 120; ++i) {
        world.runFrames(1);
        lit = lit || a->lightning->enabled();
    }
    EXPECT_GT(a->lightningFlashes().flashCount(), 5);
    EXPECT_TRUE(lit);
    EXPECT_EQ(a->lightningFlashes().flashCount(), b->lightningFlashes().flashCount());
}

TEST_F(WeatherSystemTest, SunIsBelowTheHorizonAtMidnightAndHighAtNoon) {
    WeatherSystem* w = copy(0, 0);
    world.runFrames(1);
    RenderSettings& rs = RenderSettings::of(world.engine());
    // sunDirection points towards the sun and the light's forward away from it, so the two heights
    // have opposite signs, here and at noon.
    EXPECT_LT(w->look().sunDirection.y, -0.8f);
    EXPECT_GT(w->sun->transform().forward().y, 0.8f);  // its light would travel up
    EXPECT_FALSE(w->sun->enabled());
    EXPECT_TRUE(w->moon->enabled());
    // The render settings hold one main light: the moon at midnight, the sun again at noon.
    EXPECT_EQ(rs.sun.get(), w->moon.get());
    EXPECT_GT(SkyDrawing::of(world.engine()).starVisibility, 0.5f);

    struct Row {
        int hour;
        float minY, maxY;
    } rows[] = {{5, -1, -0.1f}, {6, -0.02f, 0.02f}, {7, 0.1f, 1}, {12, 0.8f, 1}, {18, -0.02f, 0.02f}, {19, -1, -0.1f}};
    // The sun must lie within 0.02 of the horizon at 6 and 18, and be more than 0.1 below it at 5
    // and 19.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hour);
        w->setTimeOfDay(float(r.hour) / 24.0f);
        world.runFrames(1);
        EXPECT_GE(w->look().sunDirection.y, r.minY);
        EXPECT_LE(w->look().sunDirection.y, r.maxY);
    }
    w->setTimeOfDay(0.5f);
    world.runFrames(1);
    EXPECT_EQ(rs.sun.get(), w->sun.get());
    EXPECT_TRUE(w->sun->enabled());
    EXPECT_LT(w->sun->transform().forward().y, -0.8f);
    EXPECT_EQ(SkyDrawing::of(world.engine()).starVisibility, 0.0f);
}

TEST_F(WeatherSystemTest, DestroyingTheCopyPutsBackTheSettingsAndTheScenesSun) {
    RenderSettings& rs = RenderSettings::of(world.engine());
    auto* sceneSun = scene().createObject("Sun")->addComponent<Light>();
    sceneSun->type = Light::Type::Directional;
    // The scene's own values must be in place before the copy is made, since these are what it has
    // to put back.
    rs.sun = sceneSun;
    rs.skyColor = {0.1f, 0.2f, 0.3f, 1};
    rs.ambientColor = {0.4f, 0.4f, 0.4f, 1};
    rs.fog = false;
    rs.fogDensity = 0.02f;
    rs.fogColor = {0.9f, 0.1f, 0.1f, 1};
    rs.fogMode = RenderSettings::FogMode::Linear;

    WeatherSystem* w = copy(12, 0, "Fog");
    HourLog log;
    log.listen(*w);
    int calls = 0;
    auto* menu = w->gameObject().getComponentInChildren<WeatherMenu>();
    ASSERT_NE(menu, nullptr);
    // An outside control wired to the menu, as the game wires its panel.
    auto* outside = scene().createObject("Outside Toggle")->addComponent<Toggle>();
    // The lambda holds a bare pointer to the menu. Naming the menu as the listener's owner is what
    // ends the connection when the copy is destroyed; without that, a later change would call into
    // a destroyed object.
    outside->onValueChanged.addListener(*menu, [&calls, menu](bool on) {
        ++calls;
        menu->onTimeFlow(on);
    });
    world.runFor(2);
    EXPECT_EQ(rs.sun.get(), w->sun.get());
    EXPECT_TRUE(rs.fog);
    // The copy must really have changed the colour, otherwise finding the old one after its
    // destruction would prove nothing.
    EXPECT_NE(rs.skyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(SkyDrawing::of(world.engine()).active);
    outside->setIsOn(true);
    EXPECT_EQ(calls, 1);

    scene().destroy(&w->gameObject());
    world.runFrames(1);
    EXPECT_EQ(rs.sun.get(), sceneSun);
    EXPECT_EQ(rs.skyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(rs.ambientColor, (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_FALSE(rs.fog);
    EXPECT_EQ(rs.fogDensity, 0.02f);
    EXPECT_EQ(rs.fogColor, (Color{0.9f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(rs.fogMode, RenderSettings::FogMode::Linear);
    EXPECT_FALSE(SkyDrawing::of(world.engine()).active);
    // A true change from on to off, which the toggle announces; the count stays at 1 only if the
    // listener went with the menu.
    outside->setIsOn(false);
    world.runFor(60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.hours.empty());
}

TEST_F(WeatherSystemTest, HidingTheCopyShowsTheStaticSkyUntilItIsShownAgain) {
    RenderSettings& rs = RenderSettings::of(world.engine());
    rs.skyColor = {0.1f, 0.2f, 0.3f, 1};
    WeatherSystem* w = copy(12, 0, "Cloudy");
    world.runFrames(1);
    EXPECT_TRUE(SkyDrawing::of(world.engine()).active);
    w->gameObject().setActive(false);
    // Hiding acts within the call, so the old settings are checked without a frame between.
    // Showing again is checked after one.
    EXPECT_FALSE(SkyDrawing::of(world.engine()).active);
    EXPECT_EQ(rs.skyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    // No scene sun was set in this test, so what comes back is an empty reference.
    EXPECT_FALSE(rs.sun);
    w->gameObject().setActive(true);
    world.runFrames(1);
    EXPECT_TRUE(SkyDrawing::of(world.engine()).active);
    EXPECT_EQ(rs.sun.get(), w->sun.get());
}
