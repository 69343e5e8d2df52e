/*
 * Checks how UI events, sliders, toggles and toggle groups tell their listeners about changes, and
 * which listeners survive removal, a destroyed target or copying. The tests register lambdas that
 * record calls in local counters or vectors, act through a setter or a simulated click, and
 * compare the record. Persistent listeners stand for those set up in the scene; the ones added by
 * code are what removeAllListeners and instantiate drop. The lambdas hold references to the test's
 * locals, so no notification may come after those have gone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

TEST(UIEvent, RemoveOneKeepsTheOthersAndRemoveAllKeepsTheScenes) {
    UIEvent<int> e;
    std::vector<std::string> calls;
    e.addPersistentListener([&](int v) { calls.push_back("scene" + std::to_string(v)); });
    // Two listeners share the key "hud" with an unkeyed one between them, so removal by key has to
    // find both and leave the middle one in its place in the order.
    e.addListener("hud", [&](int v) { calls.push_back("hud" + std::to_string(v)); });
    e.addListener([&](int v) { calls.push_back("other" + std::to_string(v)); });
    e.addListener("hud", [&](int v) { calls.push_back("hud-again" + std::to_string(v)); });
    e.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene1", "hud1", "other1", "hud-again1"}));

    calls.clear();
    e.removeListener("hud");  // every occurrence of that binding
    e.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene2", "other2"}));

    calls.clear();
    e.removeAllListeners();
    e.invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene3"}));
}

TEST_F(UiFixture, ButtonListenerOfADestroyedTargetNoLongerActs) {
    auto* button = widget<Button>("Btn", {0, 0}, {100, 40});
    GameObject* truck = scene().createObject("Truck");
    int first = 0, second = 0;
    // Passing the truck ties the callback to that object's lifetime. The second target shows that
    // only the destroyed object's callback is lost, not the whole list.
    button->onClick.addListener(*truck, [&] { ++first; });
    GameObject* truck2 = scene().createObject("Truck2");
    button->onClick.addListener(*truck2, [&] { ++second; });
    scene().destroyImmediate(truck);
    events().click(*button);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UiFixture, SliderNotifiesOnlyOnChangeWithinItsRange) {
    auto* s = widget<Slider>("Slider", {0, 0}, {200, 20});
    s->setMinValue(0);
    s->setMaxValue(15);
    s->setWholeNumbers(true);
    std::vector<float> heard;
    s->onValueChanged.addListener([&](float v) { heard.push_back(v); });
    struct Row {
        float set;
        bool notify;
        float value;
    };
    // The rows run in order on one slider, so each starts from the value the last one left. 3.4
    // rounds to 3 and is heard, 3.0 changes nothing, 20 is clamped to 15, -2 goes to 0 silently,
    // 7.6 rounds to 8, and the final 8 is again no change.
    const Row rows[] = {{3.4f, true, 3}, {3.0f, true, 3}, {20, true, 15}, {-2, false, 0}, {7.6f, true, 8}, {8, true, 8}};
    for (const Row& r : rows) {
        r.notify ? s->setValue(r.set) : s->setValueWithoutNotify(r.set);
        EXPECT_EQ(s->value(), r.value) << r.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{3, 15, 8}));

    // Narrowing the range moves the value and says so.
    s->setMaxValue(5);
    EXPECT_EQ(s->value(), 5);
    EXPECT_EQ(heard.back(), 5);
}

TEST_F(UiFixture, SliderRemoveAllListenersKeepsTheScenesOwn) {
    auto* s = widget<Slider>("Mass", {0, 0}, {200, 20});
    int scene = 0, code = 0;
    s->onValueChanged.addPersistentListener([&](float) { ++scene; });
    s->onValueChanged.addListener([&](float) { ++code; });
    s->onValueChanged.addListener([&](float) { ++code; });
    s->onValueChanged.removeAllListeners();
    s->setValue(0.5f);
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(code, 0);
}

TEST_F(UiFixture, ToggleGroupTurnsTheOthersOffAndTellsThem) {
    GameObject* g = panel("Group", {0, 0}, {400, 100});
    auto* group = g->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -120, 0 and 120, which leaves 20 units between toggles 100 wide, so
        // a click on a centre lands on one toggle.
        auto* t = widget<Toggle>("T" + std::to_string(i), {float(i) * 120 - 120, 0}, {100, 40}, g);
        t->setGroup(group);
        // The index is captured by value because the loop variable is gone when the listener runs.
        t->onValueChanged.addListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->setIsOnWithoutNotify(true);
    EXPECT_TRUE(heard.empty());

    events().click(*toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that goes off reports before the one that was clicked.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));

    // Pressing the one that is on leaves it on: the group may not be empty.
    heard.clear();
    events().click(*toggles[2]);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(heard.empty());

    // Shown silently: the others go off without a word.
    toggles[1]->setIsOnWithoutNotify(true);
    // Toggle 2 was on until now, so a list holding toggle 1 alone proves that it was turned off as
    // well.
    EXPECT_EQ(group->activeToggles(), std::vector<Toggle*>{toggles[1]});
    EXPECT_TRUE(heard.empty());

    // Toggle 1 is the one that is on, so the next change would have recorded "1-" before "0+";
    // without its listener only toggle 0 is heard.
    toggles[1]->onValueChanged.removeAllListeners();
    toggles[0]->setIsOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"0+"}));
}

TEST_F(UiFixture, CopiedTemplateKeepsSceneListenersAndItsOwnGroup) {
    GameObject* card = panel("Card", {0, 0}, {300, 100});
    auto* group = card->addComponent<ToggleGroup>();
    auto* a = widget<Toggle>("A", {-60, 0}, {50, 50}, card);
    auto* b = widget<Toggle>("B", {60, 0}, {50, 50}, card);
    a->setGroup(group);
    b->setGroup(group);
    a->setIsOn(true);
    auto* button = widget<Button>("Buy", {0, -40}, {80, 20}, card);
    int sceneClicks = 0, codeClicks = 0;
    button->onClick.addPersistentListener([&] { ++sceneClicks; });
    button->onClick.addListener([&] { ++codeClicks; });
    card->setActive(false);

    GameObject* copy = scene().instantiate(*card, canvasObject);
    copy->setActive(true);
    auto* copyA = copy->find("A")->getComponent<Toggle>();
    auto* copyB = copy->find("B")->getComponent<Toggle>();
    // The copied toggle must point at the copy's own group. If it still pointed at the card's,
    // turning on copyB would turn off the template's toggle instead of copyA.
    ASSERT_EQ(copyA->group(), copy->getComponent<ToggleGroup>());
    copyB->setIsOn(true);
    EXPECT_FALSE(copyA->isOn());
    EXPECT_TRUE(a->isOn());  // the template's group is untouched

    // Both counters are shared with the template, since a copied lambda keeps its references; one
    // click on the copy therefore shows which listeners came along.
    events().click(*copy->find("Buy")->getComponent<Button>());
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(codeClicks, 0);
}
