// The weather panel on a copy of the real weather system (the template the graphics settings copy), and in the
// game scene where the sky is switched off and on.
#include "game/presentation/NimbravaCanvas.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/sky/WeatherManager.h"
#include "engine/sky/WeatherTemplate.h"
#include "tests/common/TestWorld.h"
#include "tests/game/presentation/SkyGame.h"

using game::NimbravaCanvas;

namespace {

// The panel with its ten controls; the weather template copied (the sky switched on) when the test says.
struct Panel {
    testing_support::TestWorld w;
    NimbravaCanvas* panel = nullptr;
    engine::GameObject* weatherTemplate = nullptr;

    Panel() {
        w.load([this](engine::Scene& scene) {
            weatherTemplate = engine::WeatherTemplate::build(scene);
            panel = scene.createObject("NimbravaCanvas")->addComponent<NimbravaCanvas>();
            auto control = [&scene](const char* name) { return scene.createObject(name); };
            panel->cloudQualityDropdown = control("Qualidade")->addComponent<engine::Dropdown>();
            panel->cloudTypeDropdown = control("Tipo")->addComponent<engine::Dropdown>();
            panel->weatherDropdown = control("Clima")->addComponent<engine::Dropdown>();
            panel->sunShaftsToggle = control("Raios")->addComponent<engine::Toggle>();
            panel->shadowsToggle = control("Sombras")->addComponent<engine::Toggle>();
            panel->cloudShadowsToggle = control("SombrasNuvens")->addComponent<engine::Toggle>();
            panel->timeFlowToggle = control("Parar")->addComponent<engine::Toggle>();
            panel->timeSlider = control("Hora")->addComponent<engine::Slider>();
            panel->temperatureText = control("Temperatura")->addComponent<engine::Text>();
            panel->timeText = control("TextoHora")->addComponent<engine::Text>();
        });
    }
    // Run a few frames after this before reading the system or the panel; the tests allow three,
    // after which the system is initialised and the panel filled.
    engine::WeatherSystem* skyOn() {
        engine::GameObject* copy = w.scene().instantiate(*weatherTemplate);
        return copy->getComponent<engine::WeatherSystem>();
    }
    engine::WeatherSystem* sky() { return w.scene().findObjectOfType<engine::WeatherSystem>(); }
};

}  // namespace

TEST(NimbravaCanvas, WaitsWhileTheSkyIsOffThenShowsTheSystemsValues) {
    Panel p;
    // Two seconds pass with no weather system. The panel must go on looking rather than give up,
    // as the copy made further down has to be picked up within three frames.
    p.w.runFor(2);
    EXPECT_TRUE(p.panel->weatherDropdown->options().empty());
    EXPECT_EQ(p.panel->timeText->text(), "");
    engine::WeatherSystem* w = p.skyOn();
    p.w.runFrames(3);
    ASSERT_TRUE(w->initialised());
    EXPECT_EQ(p.panel->cloudQualityDropdown->options().size(), w->cloudQualities.size());
    EXPECT_EQ(p.panel->cloudQualityDropdown->value(), w->cloudQuality());
    EXPECT_EQ(p.panel->cloudTypeDropdown->options().size(), w->cloudTypes.size());
    EXPECT_EQ(p.panel->weatherDropdown->options().size(), w->weatherTypes.size());
    EXPECT_FLOAT_EQ(p.panel->timeSlider->maxValue(), NimbravaCanvas::kMaxTimeOfDay);
    EXPECT_NEAR(p.panel->timeSlider->value(), w->timeOfDay(), 0.001f) << "the clock has run on since";
    EXPECT_EQ(p.panel->temperatureText->text(), std::to_string(w->temperature()) + "°");
    EXPECT_TRUE(p.panel->sunShaftsToggle->isOn());
    // This toggle works the other way round from the flag: on means that the clock is stopped.
    EXPECT_EQ(p.panel->timeFlowToggle->isOn(), !w->timeFlow);
}

TEST(NimbravaCanvas, TimeLabelHasTwoDigitMinutesAndTheSliderNeverReachesMidnight) {
    EXPECT_EQ(NimbravaCanvas::timeLabel(7, 5), "7:05");
    EXPECT_EQ(NimbravaCanvas::timeLabel(23, 59), "23:59");
    EXPECT_EQ(NimbravaCanvas::temperatureLabel(-3), "-3°");
    Panel p;
    engine::WeatherSystem* w = p.skyOn();
    p.w.runFrames(3);
    w->timeFlow = false;
    // A value of 1 would be a full day, which is hour 24. The slider's upper limit cuts it to
    // 0.995, and 0.995 * 24 = 23.88, so the hour stays at 23.
    p.panel->timeSlider->setValue(1);
    EXPECT_FLOAT_EQ(w->timeOfDay(), 0.995f);
    EXPECT_EQ(w->hour(), 23);
}

TEST(NimbravaCanvas, TimeFlowToggleOnStopsTheClock) {
    Panel p;
    engine::WeatherSystem* w = p.skyOn();
    p.w.runFrames(3);
    ASSERT_TRUE(w->timeFlow);
    p.panel->timeFlowToggle->setIsOn(true);
    EXPECT_FALSE(w->timeFlow);
    // Taken once the toggle is on, so a clock that still moved during the next five seconds would
    // show up as a difference.
    const float at = w->timeOfDay();
    p.w.runFor(5);
    EXPECT_FLOAT_EQ(w->timeOfDay(), at);
    p.panel->timeFlowToggle->setIsOn(false);
    EXPECT_TRUE(w->timeFlow);
}

TEST(NimbravaCanvas, TogglesAndDropdownsReachTheSystemThatExists) {
    Panel p;
    engine::WeatherSystem* w = p.skyOn();
    p.w.runFrames(3);
    // Off comes first, so that the Soft expected afterwards is the handler's work and not a value
    // left from the start.
    p.panel->shadowsToggle->setIsOn(false);
    EXPECT_EQ(w->shadowType(), engine::Light::Shadows::None);
    p.panel->shadowsToggle->setIsOn(true);
    EXPECT_EQ(w->shadowType(), engine::Light::Shadows::Soft);
    p.panel->cloudShadowsToggle->setIsOn(!w->cloudShadows);
    EXPECT_EQ(w->cloudShadows, p.panel->cloudShadowsToggle->isOn());
    p.panel->cloudTypeDropdown->setValue(1);
    EXPECT_EQ(w->cloudType(), 1);
}

TEST(NimbravaCanvas, EmptyWeatherEntryDoesNotShiftTheChoice) {
    Panel p;
    engine::WeatherSystem* w = p.skyOn();
    // The system drops empty entries when it is made; this one comes later.
    ASSERT_GE(w->weatherTypes.size(), 3u);
    // No frame has run since the copy was made, so the blank entry is already in the list when the
    // panel fills its dropdown. A list of A, B, C becomes A, blank, B, C.
    w->weatherTypes.insert(w->weatherTypes.begin() + 1, engine::WeatherType{});
    p.w.runFrames(3);
    const auto& shown = p.panel->weatherDropdown->options();
    ASSERT_EQ(shown.size(), w->weatherTypes.size() - 1);
    EXPECT_EQ(shown[1], w->weatherTypes[2].name);
    // The dropdown shows A, B, C while the system holds A, blank, B, C. Choice 1 is therefore B,
    // entry 2 of the system; passing the 1 straight on would pick the blank entry.
    p.panel->weatherDropdown->setValue(1);
    // Waits out the change of weather, with a second to spare, before the current weather is read.
    p.w.runFor(w->gameObject().getComponent<engine::WeatherManager>()->transitionSeconds + 1);
    EXPECT_EQ(w->currentWeather(), 2);
}

TEST(NimbravaCanvas, SecondSetUpAddsEverythingAgainAndChangesNothing) {
    Panel p;
    engine::WeatherSystem* w = p.skyOn();
    p.w.runFrames(3);
    const int quality = w->cloudQuality();
    // Set-up does not take its earlier listeners off, so a second call raises this count by two.
    // Filling the quality dropdown again must not be taken for a choice by the player, which is
    // why the quality is remembered as well.
    const int listeners = w->hourChanged.count();
    p.panel->iniciarUI();
    p.w.runFrames(2);
    EXPECT_EQ(w->cloudQuality(), quality);
    EXPECT_EQ(w->hourChanged.count(), listeners + 2);
}

TEST(NimbravaCanvas, FollowsTheHourOnANewSystemAfterTheSkyIsSwitchedOffAndOn) {
    sky_test::SkyGame s;
    s.switchSky(true);
    auto* panel = s.g.one<NimbravaCanvas>();
    s.g.world.runFor(0.5);
    ASSERT_FALSE(panel->timeText->text().empty());
    s.switchSky(false);
    s.switchSky(true);
    // The system from the first switch went away with the sky, so the pointer is fetched only
    // after the second one.
    engine::WeatherSystem* w = s.sky();
    ASSERT_TRUE(w);
    s.g.world.runFor(0.5);  // the panel finds the new copy at its next time refresh
    // Clearing the label and the slider means that whatever they show after setClock() was written
    // afresh. The slider is zeroed without notifying, since a notified change would set the
    // system's clock to midnight.
    panel->temperatureText->setText("");
    panel->timeSlider->setValueWithoutNotify(0);
    s.setClock(15, 30);  // a new whole hour
    EXPECT_EQ(panel->temperatureText->text(), std::to_string(w->temperature()) + "°");
    EXPECT_FLOAT_EQ(panel->timeSlider->value(), w->timeOfDay());
    // 15:30 is 15.5 / 24 = 0.646 of the day, so a value above 0.6 shows that the slider has left
    // the zero set above.
    EXPECT_GT(panel->timeSlider->value(), 0.6f);
}
