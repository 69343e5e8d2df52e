/*
 * Starts the settings scene and follows the graphics settings the whole way: from the store to the
 * toggles and sliders, on to the render settings, the sun and the weather, and back to the store
 * when a control changes. Start-up is when stored values and scene values are read, so a test that
 * needs special ones sets them before start(). It then works a control and checks both what is
 * applied and what is saved, as the two can differ. restart() begins again over the same store,
 * which shows what survives from one session to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/sky/WeatherMenu.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/sky/WeatherTemplate.h"
#include "engine/ui/Button.h"
#include "tests/game/presentation/SettingsWorld.h"

using engine::Light;
using game::QualityMenu;
using settings_test::SettingsWorld;

namespace {

// Gives an empty string when the file cannot be opened, so a store that has not been written yet
// counts as holding no keys.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives -1 when no toggle is on, a state a group can reach when its toggle is switched off by
// hand.
int shownIndex(const QualityMenu::Toggles& group) {
    int shown = -1;
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->isOn()) shown = shown < 0 ? int(i) : -2;  // -2: more than one on
    return shown;
}

// Spelled exactly as the menu stores them, doubled letters and the space included. With a tidied
// spelling the check that loading writes nothing would pass for the wrong reason, because that key
// could never be found in the file.
constexpr const char* kKeys[] = {"ShadowType", "ShadowQuality", "AntiAlisingg", "Anisotropicc",
                                 "MipMap Texturee", "RenderScalee", "CeuDinamicoo"};

// Sets the hour on the weather object that the sky's copy is made from, so call it before start().
// It assigns sceneValues, which replaces a callback set earlier.
void startHour(SettingsWorld& w, int hour) {
    w.sceneValues = [hour](SettingsWorld& world) {
        world.quality().NimbravaSystem->getComponent<engine::WeatherSystem>()->startHour = hour;
    };
}

}  // namespace

TEST(QualityMenu, FirstStartDefaultsReachTheRenderValues) {
    SettingsWorld w;
    w.start();
    QualityMenu& q = w.quality();
    EXPECT_EQ(w.sun->shadows, Light::Shadows::None);
    EXPECT_EQ(w.sun->shadowResolution, Light::ShadowResolution::Low);
    EXPECT_EQ(w.render().effectiveMsaa(), 1);
    EXPECT_EQ(w.render().anisotropicFiltering(), engine::RenderSettings::AnisotropicFiltering::Disable);
    EXPECT_EQ(w.render().globalMipLimit(), 2);
    EXPECT_FLOAT_EQ(w.render().effectiveRenderScale(), 0.5f);
    EXPECT_FALSE(q.ceuDinamico);
    EXPECT_EQ(w.scene().findObjectOfType<engine::WeatherSystem>(), nullptr);
    EXPECT_EQ(shownIndex(q.shadowTypeToggles), 0);
    EXPECT_EQ(shownIndex(q.mipMapToggles), 2);
    EXPECT_FLOAT_EQ(q.renderScaleSlider->value(), 0.5f);
    // The run-time copy draws; the scene's record is left as it was.
    ASSERT_TRUE(q.runtimeVESKAsset);
    EXPECT_NE(q.runtimeVESKAsset, q.veskAsset);
    EXPECT_EQ(w.render().defaultPipeline, q.runtimeVESKAsset);
    EXPECT_FLOAT_EQ(q.veskAsset->renderScale(), 1);
    EXPECT_TRUE(w.log().contains("[AutoConfig] RAM: "));
    EXPECT_TRUE(w.log().contains("entrou na função do nimbrava"));
}

TEST(QualityMenu, StoredRenderScaleOfThreeIsShownInRangeAndAppliedAsTwo) {
    SettingsWorld w;
    w.store().setFloat("RenderScalee", 3);
    w.start();
    EXPECT_FLOAT_EQ(w.quality().renderScaleSlider->value(), 2);
    EXPECT_FLOAT_EQ(w.render().effectiveRenderScale(), 2);
}

TEST(QualityMenu, MipMapThreeAppliesAndStoresThreeAndIsReadBackAsTwo) {
    SettingsWorld w;
    w.start();
    w.quality().mipMapToggles[3]->setIsOn(true);
    EXPECT_EQ(w.render().globalMipLimit(), 3);
    EXPECT_EQ(w.store().getInt("MipMap Texturee"), 3);
    EXPECT_EQ(shownIndex(w.quality().mipMapToggles), 3);
    // The 3 saved above is what start-up reads here; loading takes it down to 2, although the
    // toggle accepts 3 while the game runs.
    w.restart();
    EXPECT_EQ(shownIndex(w.quality().mipMapToggles), 2);
    EXPECT_EQ(w.render().globalMipLimit(), 2);
}

TEST(QualityMenu, ToggleTurnedOffByHandStoresZeroAtTheNextSave) {
    SettingsWorld w;
    w.start();
    QualityMenu& q = w.quality();
    q.aaToggles[2]->setIsOn(true);
    EXPECT_EQ(w.store().getInt("AntiAlisingg"), 2);
    EXPECT_EQ(w.render().effectiveMsaa(), 4);
    q.aaToggles[2]->setIsOn(false);  // turning off does nothing by itself
    EXPECT_EQ(shownIndex(q.aaToggles), -1);
    EXPECT_EQ(w.store().getInt("AntiAlisingg"), 2);
    // Turning on a toggle in one group saves all the groups. Anti-aliasing has no toggle on at
    // this moment, so its stored index drops from 2 to 0 while four samples stay in effect; the
    // store and the picture disagree until a toggle is turned on or the game restarts.
    q.anisoToggles[1]->setIsOn(true);
    EXPECT_EQ(w.store().getInt("AntiAlisingg"), 0);
    EXPECT_EQ(w.store().getInt("Anisotropicc"), 1);
    EXPECT_EQ(w.render().effectiveMsaa(), 4);  // applied values stay until a toggle turns on
}

TEST(QualityMenu, LoadingWritesNoKeyAndAnyChangeWritesAllSeven) {
    SettingsWorld w;
    w.start();
    const auto file = w.store().file();
    // The raw text of the file is searched, since that shows what has really been written out and
    // not just what the store would answer.
    for (const char* key : kKeys) EXPECT_EQ(fileText(file).find(key), std::string::npos) << key;
    w.quality().shadowTypeToggles[1]->setIsOn(true);
    const std::string written = fileText(file);
    for (const char* key : kKeys) EXPECT_NE(written.find(key), std::string::npos) << key;
    // Only the shadow type was changed, yet the other six keys are written with their present
    // values: mip limit 2 and scale 0.5 are the first-start defaults.
    EXPECT_EQ(w.store().getInt("MipMap Texturee"), 2);
    EXPECT_FLOAT_EQ(w.store().getFloat("RenderScalee"), 0.5f);
    EXPECT_EQ(w.sun->shadows, Light::Shadows::Hard);
    EXPECT_TRUE(w.log().contains("Configuração salva: CeuDinamico = False"));
}

TEST(QualityMenu, AntiAliasingIndexGivesTwoToItsPowerSamples) {
    // stored, shown index, samples; out of range is taken to the nearest index and left in the store.
    const int cases[][3] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 4}, {3, 3, 8}, {7, 3, 8}, {-1, 0, 1}};
    for (auto [stored, shown, samples] : cases) {
        // Each row needs a new world, as the stored index is read at start-up. A stored 7 is shown
        // as 3 and gives 2 to the power 3 = 8 samples; a stored -1 is shown as 0 and gives one
        // sample.
        SettingsWorld w;
        w.store().setInt("AntiAlisingg", stored);
        w.start();
        EXPECT_EQ(shownIndex(w.quality().aaToggles), shown) << stored;
        EXPECT_EQ(w.render().effectiveMsaa(), samples) << stored;
        EXPECT_EQ(w.store().getInt("AntiAlisingg"), stored);
    }
}

TEST(QualityMenu, ShadowKeysOutsideTheirValuesMeanNoShadowsAndLowResolution) {
    // The last two pairs are out of range for both keys. They fall back to None and Low and do not
    // go to the nearest index as anti-aliasing does, so type 3 does not turn into Soft.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {-4, 9}};
    for (auto [type, quality] : cases) {
        SettingsWorld w;
        w.store().setInt("ShadowType", type);
        w.store().setInt("ShadowQuality", quality);
        w.start();
        const Light::Shadows shadows[] = {Light::Shadows::None, Light::Shadows::Hard, Light::Shadows::Soft};
        const Light::ShadowResolution resolutions[] = {Light::ShadowResolution::Low, Light::ShadowResolution::Medium,
                                                       Light::ShadowResolution::High};
        // The range is tested before the array is read, as 3 and -4 are not indices into it.
        EXPECT_EQ(w.sun->shadows, type >= 0 && type <= 2 ? shadows[type] : Light::Shadows::None) << type;
        EXPECT_EQ(w.sun->shadowResolution,
                  quality >= 0 && quality <= 2 ? resolutions[quality] : Light::ShadowResolution::Low)
            << quality;
    }
}

TEST(QualityMenu, SkySwitchedOnAtNineteenSetsTheTrafficNightFlag) {
    // The two sides of the boundary: 18 still counts as day for the traffic, while 19 is night.
    for (auto [hour, night] : {std::pair{19, true}, std::pair{18, false}}) {
        SettingsWorld w;
        startHour(w, hour);
        w.start();
        w.quality().ceuDinamicoToggle->setIsOn(true);
        auto* weather = w.scene().findObjectOfType<engine::WeatherSystem>();
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(w.hud->c.get(), weather);
        EXPECT_EQ(w.spawner->night(), night) << hour;
        // The scene's own sun object is off while the weather system is there, and comes back when
        // the sky is switched off.
        EXPECT_FALSE(w.sun->gameObject().activeSelf());
        EXPECT_EQ(w.store().getInt("CeuDinamicoo"), 1);
        EXPECT_TRUE(w.log().contains("Configuração salva: CeuDinamico = True"));
        // The weather menu is wired and its panel hidden.
        auto* menu = w.scene().findObjectOfType<engine::WeatherMenu>();
        ASSERT_TRUE(menu && menu->menuPanel);
        EXPECT_FALSE(menu->menuPanel->activeSelf());
    }
}

TEST(QualityMenu, SkySwitchedOffDestroysTheWeatherAndBringsBackSkyAndSun) {
    SettingsWorld w;
    // Starting at 22 sets the night flag, so the check further down has something that could be
    // lost when the sky goes.
    startHour(w, 22);
    w.start();
    QualityMenu& q = w.quality();
    q.ceuDinamicoToggle->setIsOn(true);
    w.runFrames(2);
    ASSERT_TRUE(w.hud->c);
    q.ceuDinamicoToggle->setIsOn(false);
    // Gives the destruction a frame to take effect before the scene is searched.
    w.runFrames(1);
    EXPECT_EQ(w.scene().findObjectOfType<engine::WeatherSystem>(), nullptr);
    EXPECT_FALSE(w.hud->c);  // not cleared, but reads as empty once destroyed
    EXPECT_EQ(w.render().skybox, q.skybox);
    EXPECT_TRUE(w.sun->gameObject().activeSelf());
    EXPECT_TRUE(w.spawner->night());  // the night flag stays as the clock left it
    EXPECT_EQ(w.store().getInt("CeuDinamicoo"), 0);
    // Switching on again makes a fresh copy.
    q.ceuDinamicoToggle->setIsOn(true);
    EXPECT_NE(w.scene().findObjectOfType<engine::WeatherSystem>(), nullptr);
}

TEST(QualityMenu, StoredSkyOnCreatesTheWeatherAtStart) {
    SettingsWorld w;
    w.store().setInt("CeuDinamicoo", 1);
    w.start();
    EXPECT_TRUE(w.quality().ceuDinamicoToggle->isOn());
    EXPECT_NE(w.scene().findObjectOfType<engine::WeatherSystem>(), nullptr);
    EXPECT_TRUE(w.hud->c);
}

TEST(QualityMenu, NoPipelineRecordGivesThePartialSetUpAndSwitchesItselfOff) {
    SettingsWorld w;
    // All three are stored with values other than the defaults. Whatever is not applied below is
    // then missing because set-up stopped early, and not for want of a stored value.
    w.store().setInt("ShadowType", 1);
    w.store().setInt("AntiAlisingg", 3);
    w.store().setInt("CeuDinamicoo", 1);
    // The record has to be gone before start-up, which is when the menu makes its run-time copy
    // from it.
    w.sceneValues = [](SettingsWorld& world) { world.quality().veskAsset.reset(); };
    w.start();
    QualityMenu& q = w.quality();
    EXPECT_TRUE(w.log().contains("VESK Asset não configurado no Graphics Settings!"));
    EXPECT_FALSE(q.enabled());
    EXPECT_EQ(w.sun->shadows, Light::Shadows::Hard);        // loaded and applied
    EXPECT_EQ(w.render().globalMipLimit(), 2);
    EXPECT_EQ(w.render().effectiveMsaa(), 1);               // no copy: not applied
    EXPECT_EQ(w.scene().findObjectOfType<engine::WeatherSystem>(), nullptr);  // the sky is not started
    q.shadowTypeToggles[2]->setIsOn(true);                  // no listeners
    EXPECT_EQ(w.sun->shadows, Light::Shadows::Hard);
    q.fovSlider->setValue(45);                              // field of view and traffic are set up
    EXPECT_FLOAT_EQ(w.camera->fieldOfView, 45);
    EXPECT_FLOAT_EQ(q.trafficSlider->maxValue(), 15);
}

TEST(QualityMenu, TrafficSliderSetsTheWholeNumberCapAndItsLabel) {
    SettingsWorld w;
    // The slider takes its first value from the spawner's own cap, so a cap of 6 must show up as 6
    // on both slider and label.
    w.sceneValues = [](SettingsWorld& world) { world.spawner->setMaxCars(6); };
    w.start();
    QualityMenu& q = w.quality();
    EXPECT_FLOAT_EQ(q.trafficSlider->minValue(), 0);
    EXPECT_FLOAT_EQ(q.trafficSlider->maxValue(), 15);
    EXPECT_TRUE(q.trafficSlider->wholeNumbers());
    EXPECT_FLOAT_EQ(q.trafficSlider->value(), 6);
    EXPECT_EQ(q.valueText->text(), "6");
    // The whole-number slider turns 11.4 into 11 before it reaches the spawner; the 40 further
    // down is cut to the maximum of 15.
    q.trafficSlider->setValue(11.4f);
    EXPECT_EQ(w.spawner->maxCars(), 11);
    EXPECT_EQ(q.valueText->text(), "11");
    q.trafficSlider->setValue(40);
    EXPECT_EQ(w.spawner->maxCars(), 15);
    // A save writes all seven keys together, so one missing key is enough to show that no save
    // took place.
    EXPECT_FALSE(w.store().hasKey("ShadowType"));  // not saved
}

TEST(QualityMenu, FieldOfViewLabelRoundsHalvesToEven) {
    SettingsWorld w;
    w.start();
    QualityMenu& q = w.quality();
    // 60.5 is the case that tells the rules apart: rounding halves up would show 61. Only the
    // label is rounded; the camera keeps the fraction.
    const std::pair<float, const char*> cases[] = {{60.5f, "60"}, {61.5f, "62"}, {30, "30"}, {89.4f, "89"}};
    for (auto [value, shown] : cases) {
        q.fovSlider->setValue(value);
        EXPECT_FLOAT_EQ(w.camera->fieldOfView, value);
        EXPECT_EQ(q.fovValue->text(), shown) << value;
    }
    EXPECT_FLOAT_EQ(q.fovSlider->minValue(), 30);
    EXPECT_FLOAT_EQ(q.fovSlider->maxValue(), 90);
}

TEST(QualityMenu, PresetButtonPicksItsLevel) {
    SettingsWorld w;
    w.start();
    const auto& levels = w.render().qualityLevels();
    // 4 comes before 0, so that picking the first level is a real change whichever level was in
    // effect at the start.
    for (int i : {4, 0, int(levels.size()) - 1}) {
        auto* button = w.s.panel->findPath("Preset " + levels[size_t(i)].name);
        ASSERT_NE(button, nullptr) << i;
        button->getComponent<engine::Button>()->onClick.invoke();
        EXPECT_EQ(w.render().qualityLevel(), i);
    }
}

TEST(QualityMenu, RenderScaleSliderAppliesToTheCopyOfTheCurrentLevelAndSaves) {
    SettingsWorld w;
    w.start();
    // The level is changed directly on the render settings, without the menu knowing. The menu's
    // copy must still be the pipeline in effect, or the slider would alter a record that is not
    // used for drawing.
    w.render().setQualityLevel(3);
    w.quality().renderScaleSlider->setValue(1.25f);
    EXPECT_FLOAT_EQ(w.render().effectiveRenderScale(), 1.25f);
    EXPECT_EQ(w.render().pipelineInEffect(), w.quality().runtimeVESKAsset.get());
    EXPECT_FLOAT_EQ(w.store().getFloat("RenderScalee"), 1.25f);
}

TEST(QualityMenu, SoftShadowsAndEightSamplesAreStillSetAfterARestart) {
    SettingsWorld w;
    w.start();
    // Each group is taken to its highest index, away from the first-start default of 0, so the
    // checks after the restart cannot pass on defaults alone.
    w.quality().shadowTypeToggles[2]->setIsOn(true);
    w.quality().shadowQualityToggles[2]->setIsOn(true);
    w.quality().aaToggles[3]->setIsOn(true);
    w.restart();
    EXPECT_EQ(w.sun->shadows, Light::Shadows::Soft);
    EXPECT_EQ(w.sun->shadowResolution, Light::ShadowResolution::High);
    EXPECT_EQ(w.render().effectiveMsaa(), 8);
    EXPECT_EQ(shownIndex(w.quality().shadowTypeToggles), 2);
    EXPECT_EQ(shownIndex(w.quality().aaToggles), 3);
}
