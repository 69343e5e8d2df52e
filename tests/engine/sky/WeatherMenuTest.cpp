/*
 * Builds the weather menu in a copy of the template, finds its controls by object name, ties them
 * to the menu's handlers and checks that working a control changes the WeatherSystem. The order
 * matters: build makes the objects, the lookup fills the fields and adds the listeners, and only
 * then can a changed control reach the system. The time text goes the other way, from the system
 * to the menu, and is read after a frame.
 */
#include <string>
#include <vector>

#include "engine/sky/WeatherMenu.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/sky/SkyFixture.h"

using namespace engine;
using testing_support::SkyFixture;

namespace {

// These names are the keys the wiring looks up, so renaming an object in the menu cuts its control
// off.
const char* const kControlNames[] = {"Cloud Quality Dropdown", "Cloud Type Dropdown", "Sun Shafts Toggle",
                                     "Shadows Toggle",         "Cloud Shadows Toggle", "Time Flow Toggle",
                                     "Time"};

// Returning false ends the walk, so the first match wins; null means that no object has the name.
GameObject* findByName(Scene& scene, const std::string& name) {
    GameObject* found = nullptr;
    scene.walk([&](GameObject& g) {
        if (g.name() != name) return true;
        found = &g;
        return false;
    });
    return found;
}

// Unlike the search above, this walks on after a match, so duplicates are counted.
int countByName(Scene& scene, const std::string& name) {
    int n = 0;
    scene.walk([&](GameObject& g) {
        n += g.name() == name;
        return true;
    });
    return n;
}

// What the game's wiring does: the menu's build step, then each control found by its object's name becomes the
// menu's field and gets the menu's handler; the panel is hidden and the time-slider step runs.
void wireByName(Scene& scene, WeatherMenu& menu) {
    // Must come first, as the lookups below can only find objects that exist.
    menu.build();
    // A missing object or component returns early and leaves the field as it was, so one absent
    // control does not stop the others from being wired.
    auto dropdown = [&](const char* name, Ref<Dropdown>& field, void (WeatherMenu::*handler)(int)) {
        GameObject* g = findByName(scene, name);
        if (!g || !g->getComponent<Dropdown>()) return;
        field = g->getComponent<Dropdown>();
        // The handler is captured by value because it is a parameter of this lambda and is gone
        // when the event fires. The menu is captured by reference and must outlive any call of the
        // listener.
        field->onValueChanged.addListener(menu, [&menu, handler](int v) { (menu.*handler)(v); });
    };
    auto toggle = [&](const char* name, Ref<Toggle>& field, void (WeatherMenu::*handler)(bool)) {
        GameObject* g = findByName(scene, name);
        if (!g || !g->getComponent<Toggle>()) return;
        field = g->getComponent<Toggle>();
        field->onValueChanged.addListener(menu, [&menu, handler](bool v) { (menu.*handler)(v); });
    };
    dropdown("Cloud Quality Dropdown", menu.cloudQualityDropdown, &WeatherMenu::onCloudQuality);
    dropdown("Cloud Type Dropdown", menu.cloudTypeDropdown, &WeatherMenu::onCloudType);
    toggle("Sun Shafts Toggle", menu.sunShaftsToggle, &WeatherMenu::onSunShafts);
    toggle("Shadows Toggle", menu.shadowsToggle, &WeatherMenu::onShadows);
    toggle("Cloud Shadows Toggle", menu.cloudShadowsToggle, &WeatherMenu::onCloudShadows);
    toggle("Time Flow Toggle", menu.timeFlowToggle, &WeatherMenu::onTimeFlow);
    // The time is only shown, so it needs a field but no listener.
    if (GameObject* g = findByName(scene, "Time")) menu.timeText = g->getComponent<Text>();
    menu.hidePanel();
    menu.timeSliderStep();
}

}  // namespace

using WeatherMenuTest = SkyFixture;

TEST_F(WeatherMenuTest, BuildMakesTheSevenNamedControlsOnce) {
    WeatherSystem* w = copy();
    auto* menu = w->gameObject().getComponentInChildren<WeatherMenu>();
    ASSERT_NE(menu, nullptr);
    // Built twice before any frame and once after one; each name must still occur exactly once.
    menu->build();
    menu->build();
    world.runFrames(1);
    menu->build();
    for (const char* name : kControlNames) EXPECT_EQ(countByName(scene(), name), 1) << name;
    for (const char* name : {"Cloud Quality Dropdown", "Cloud Type Dropdown"})
        EXPECT_NE(findByName(scene(), name)->getComponent<Dropdown>(), nullptr) << name;
    for (const char* name : {"Sun Shafts Toggle", "Shadows Toggle", "Cloud Shadows Toggle", "Time Flow Toggle"})
        EXPECT_NE(findByName(scene(), name)->getComponent<Toggle>(), nullptr) << name;
    // The object found by name and the field that build filled must be the same text.
    EXPECT_EQ(findByName(scene(), "Time")->getComponent<Text>(), menu->timeText.get());
    ASSERT_TRUE(menu->timeSlider);
    ASSERT_TRUE(menu->menuPanel);

    // The controls show the system's values and lists.
    std::vector<std::string> names;
    // The options must list the quality names in the system's order, since the chosen position is
    // used as the index.
    for (const auto& q : w->cloudQualities) names.push_back(q.name);
    EXPECT_EQ(menu->cloudQualityDropdown->options(), names);
    EXPECT_EQ(menu->cloudQualityDropdown->value(), w->cloudQuality());
    EXPECT_EQ(menu->cloudTypeDropdown->options().size(), w->cloudTypes.size());
    EXPECT_EQ(menu->timeFlowToggle->isOn(), w->timeFlow);
    // The toggle is on for every shadow type but None.
    EXPECT_EQ(menu->shadowsToggle->isOn(), w->shadowType() != Light::Shadows::None);
}

TEST_F(WeatherMenuTest, WiringByNameDrivesTheSystemFromEachControl) {
    WeatherSystem* w = copy(7, 5);
    auto* menu = w->gameObject().getComponentInChildren<WeatherMenu>();
    wireByName(scene(), *menu);
    world.runFrames(1);
    EXPECT_FALSE(menu->menuPanel->activeSelf());
    // Five past seven shows a padded minute and an unpadded hour, and the text is kept current
    // although the panel is hidden.
    EXPECT_EQ(menu->timeText->text(), "7:05");

    // Setting a value calls the listener straight away, so the system is checked without running a
    // frame.
    menu->cloudQualityDropdown->setValue(2);
    EXPECT_EQ(w->cloudQuality(), 2);
    menu->cloudTypeDropdown->setValue(1);
    EXPECT_EQ(w->cloudType(), 1);
    menu->sunShaftsToggle->setIsOn(false);
    EXPECT_FALSE(w->sunShafts);
    menu->cloudShadowsToggle->setIsOn(false);
    EXPECT_FALSE(w->cloudShadows);
    menu->shadowsToggle->setIsOn(false);
    // One toggle governs three lights: off gives each None, on gives each Soft.
    for (Light* l : {w->sun.get(), w->moon.get(), w->lightning.get()}) EXPECT_EQ(l->shadows, Light::Shadows::None);
    menu->shadowsToggle->setIsOn(true);
    for (Light* l : {w->sun.get(), w->moon.get(), w->lightning.get()}) EXPECT_EQ(l->shadows, Light::Shadows::Soft);
    menu->timeFlowToggle->setIsOn(false);
    EXPECT_FALSE(w->timeFlow);

    EXPECT_FLOAT_EQ(menu->timeSlider->maxValue(), 0.995f);
    EXPECT_NEAR(menu->timeSlider->value(), w->timeOfDay(), 1e-4);  // set a frame ago
    // 0.75 of 24 hours is 18.
    menu->timeSlider->setValue(0.75f);
    EXPECT_EQ(w->hour(), 18);
    menu->timeSlider->setValue(1.0f);  // held at the slider's maximum, before midnight
    EXPECT_EQ(w->hour(), 23);
    world.runFrames(1);
    // 0.995 * 24 is 23.88 hours, and 0.88 * 60 is 52.8 minutes, cut down to 52. Time flow was
    // switched off above, so the frame refreshes the text without moving the clock.
    EXPECT_EQ(menu->timeText->text(), "23:52");
}

TEST_F(WeatherMenuTest, WiringSkipsControlsThatAreMissing) {
    WeatherSystem* w = copy();
    auto* menu = w->gameObject().getComponentInChildren<WeatherMenu>();
    menu->build();
    // Removed at once, so the lookup in the same frame can no longer find it.
    scene().destroyImmediate(findByName(scene(), "Cloud Type Dropdown"));
    // Build had filled this field, and the wiring leaves a field alone when its object is missing,
    // so it is emptied by hand. It must stay empty even though the wiring calls build again.
    menu->cloudTypeDropdown = {};
    wireByName(scene(), *menu);
    EXPECT_FALSE(menu->cloudTypeDropdown);
    // The controls that remain must still work.
    menu->cloudQualityDropdown->setValue(0);
    EXPECT_EQ(w->cloudQuality(), 0);
}
