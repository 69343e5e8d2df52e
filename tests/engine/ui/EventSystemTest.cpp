/*
 * Checks which object a press, move or release reaches, and that a press is closed properly
 * whatever happens to its target. Events enter as numbered fingers at screen positions; the event
 * system finds the topmost drawn picture there and passes the event to a handler on it or above it
 * in the hierarchy. Listeners count clicks or note words, and the tests compare those with the
 * expected sequence. Tests driven by a table clean up after each row, since a widget left behind
 * would cover the next one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

TEST_F(UiFixture, HiddenDisabledOrNonInteractableButtonsDoNotRespond) {
    struct Row {
        const char* what;
        std::function<void(Button&)> change;
        bool clicks;
    };
    // The plain row is the control: it shows that the set-up does click, so a 0 in the other rows
    // comes from their change. Rows that need the canvas or a new panel capture the fixture.
    const std::vector<Row> rows = {
        {"plain", [](Button&) {}, true},
        {"object hidden", [](Button& b) { b.gameObject().setActive(false); }, false},
        {"parent hidden", [](Button& b) { b.gameObject().parent()->setActive(false); }, false},
        {"canvas disabled", [this](Button&) { canvas->setEnabled(false); }, false},
        {"not interactable", [](Button& b) { b.setInteractable(false); }, false},
        {"button disabled", [](Button& b) { b.setEnabled(false); }, false},
        {"image ignores hits", [](Button& b) { b.image()->raycastTarget = false; }, false},
        {"covered by a panel", [this](Button&) { panel("Cover", {0, 0}, {500, 500}); }, false},
    };
    for (const Row& r : rows) {
        GameObject* holder = panel("Holder", {0, 0}, {400, 400});
        auto* b = widget<Button>("Btn", {0, 0}, {100, 40}, holder);
        int clicks = 0;
        b->onClick.addListener([&] { ++clicks; });
        r.change(*b);
        events().click(*b);
        EXPECT_EQ(clicks, r.clicks ? 1 : 0) << r.what;
        // Undoes what a row may have done: the canvas is switched on again and its children
        // destroyed, including a cover, which lies on the canvas and not in the holder. Indices
        // run downwards because removing a child shifts those after it, and i-- > 0 ends the
        // unsigned count at 0 without wrapping.
        canvas->setEnabled(true);
        for (size_t i = canvasObject->childCount(); i-- > 0;) scene().destroyImmediate(canvasObject->child(i));
    }
}

TEST_F(UiFixture, ClickNeedsTheReleaseOverThePressedButton) {
    auto* a = widget<Button>("A", {-200, 0}, {100, 40});
    auto* b = widget<Button>("B", {200, 0}, {100, 40});
    int clicksA = 0, clicksB = 0;
    a->onClick.addListener([&] { ++clicksA; });
    b->onClick.addListener([&] { ++clicksB; });
    events().press(*a);
    EXPECT_TRUE(a->pressed());
    // Released over B: neither button counts a click, yet A must still drop its pressed state.
    events().pointerUp(0, EventSystem::centerOf(*b));
    EXPECT_EQ(clicksA + clicksB, 0);
    EXPECT_FALSE(a->pressed());
}

TEST_F(UiFixture, HoldButtonGetsDownAndUpWhereverTheFingerLeaves) {
    GameObject* g = panel("Refuel", {0, 0}, {100, 40});
    auto* trigger = g->addComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->addListener(EventTriggerType::PointerDown, [&](const PointerEventData&) { heard.push_back("down"); });
    trigger->addListener(EventTriggerType::PointerUp, [&](const PointerEventData&) { heard.push_back("up"); });
    events().press(*trigger, 3);
    EXPECT_TRUE(events().isPointerOverGameObject(3));
    EXPECT_FALSE(events().isPointerOverGameObject(0));
    // The corner lies outside the panel, which spans 590 to 690, so the finger is no longer over
    // it; the trigger that took the press still gets the release.
    events().pointerMove(3, {10, 10});
    EXPECT_FALSE(events().isPointerOverGameObject(3));
    events().pointerUp(3, {10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));

    trigger->clearEntries();
    events().click(*trigger);
    EXPECT_EQ(heard.size(), 2u);
}

// A hold whose control goes (hidden, parent hidden, switched off) ends there, once; the later lift adds nothing.
TEST_F(UiFixture, HoldEndsWhenItsTriggerIsHiddenOrDisabledWhileHeld) {
    struct Row {
        const char* what;
        std::function<void(EventTrigger&)> remove;
        std::function<void(EventTrigger&)> restore;
    };
    const std::vector<Row> rows = {
        {"object hidden", [](EventTrigger& t) { t.gameObject().setActive(false); },
         [](EventTrigger& t) { t.gameObject().setActive(true); }},
        {"parent hidden", [](EventTrigger& t) { t.gameObject().parent()->setActive(false); },
         [](EventTrigger& t) { t.gameObject().parent()->setActive(true); }},
        {"trigger disabled", [](EventTrigger& t) { t.setEnabled(false); }, [](EventTrigger& t) { t.setEnabled(true); }},
    };
    for (const Row& r : rows) {
        GameObject* menu = panel("Menu", {0, 0}, {400, 400});
        auto* trigger = panel("Hold", {0, 0}, {100, 40}, menu)->addComponent<EventTrigger>();
        std::vector<std::string> heard;
        trigger->addListener(EventTriggerType::PointerDown, [&](const PointerEventData&) { heard.push_back("down"); });
        // The finger's number goes into the text, so the release sent on hiding must carry the 2
        // that pressed and not a default.
        trigger->addListener(EventTriggerType::PointerUp, [&](const PointerEventData& e) {
            heard.push_back("up " + std::to_string(e.fingerId));
        });
        events().press(*trigger, 2);
        EXPECT_TRUE(trigger->held()) << r.what;
        r.remove(*trigger);
        EXPECT_EQ(heard, (std::vector<std::string>{"down", "up 2"})) << r.what;
        EXPECT_FALSE(trigger->held()) << r.what;
        // Brought back before the real lift, so the trigger could hear again; the hold has already
        // ended, and no second up may follow.
        r.restore(*trigger);
        events().pointerUp(2, {10, 10});
        EXPECT_EQ(heard.size(), 2u) << r.what << ": released once";
        // Hidden again without a press: nothing to release.
        r.remove(*trigger);
        EXPECT_EQ(heard.size(), 2u) << r.what;
        scene().destroyImmediate(menu);
    }
}

TEST_F(UiFixture, EventsReachTheNearestHandlerAboveTheHitPicture) {
    auto* button = widget<Button>("Btn", {0, 0}, {200, 80});
    GameObject* label = panel("Icon", {0, 0}, {20, 20}, &button->gameObject());
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // The icon covers the button's centre, so the raycast names the icon; the click then passes up
    // to its parent, the button.
    EXPECT_EQ(events().raycast({640, 360}), label);
    events().click(*label->getComponent<Image>());
    EXPECT_EQ(clicks, 1);
}

// What is drawn on top is hit first; what is not drawn is not hit.
TEST_F(UiFixture, FingersHitWhatIsDrawnOnTop) {
    auto* below = widget<Button>("Below", {0, 0}, {300, 300});
    int clicks = 0;
    below->onClick.addListener([&] { ++clicks; });

    // A switched-off nested canvas neither draws its panel nor stops the finger.
    GameObject* nested = scene().createObject("Nested", canvasObject);
    nested->addComponent<RectTransform>()->stretch();
    nested->addComponent<Canvas>()->setEnabled(false);
    panel("OnNested", {0, 0}, {200, 200}, nested);
    for (const UiDrawItem& item : buildUiDrawList(scene())) EXPECT_NE(item.image->gameObject().name(), "OnNested");
    events().click(*below);
    EXPECT_EQ(clicks, 1);

    // A picture turned by 45 degrees is hit where it is drawn: its corner reaches past the unturned rectangle.
    GameObject* turned = panel("Turned", {0, 0}, {100, 100});
    turned->getComponent<Image>()->setRotation(45);
    // Half the diagonal of the 100 square is about 70.7, so a point 65 right of the centre is
    // inside the turned picture though past its unturned edge at 50. At 45 right and 45 up the sum
    // of 90 exceeds 70.7, so that point misses the picture and reaches the button below.
    EXPECT_EQ(events().raycast({640 + 65, 360}), turned);
    EXPECT_EQ(events().raycast({640 + 45, 360 + 45}), &below->gameObject());
}

TEST_F(UiFixture, AnOpenListUnderAPopUpDoesNotTakeThePopUpsPress) {
    auto* d = widget<Dropdown>("Weather", {0, 100}, {200, 40});
    d->addOptions({"Sun", "Rain", "Snow"});
    events().click(*d);
    ASSERT_TRUE(d->expanded());
    GameObject* popUp = makeCanvas("PopUp", 10);
    auto* ok = widget<Button>("Ok", {0, 20}, {300, 60}, popUp);
    int clicks = 0;
    ok->onClick.addListener([&] { ++clicks; });
    // The second option lies under the pop-up's button.
    ASSERT_TRUE(d->optionRect(1).contains(EventSystem::centerOf(*ok)));
    // The press belongs to the higher canvas: the button clicks and the option beneath is not
    // picked, so the value stays at its starting 0. The list still closes, as the press landed
    // elsewhere.
    events().click(*ok);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(d->value(), 0);
    EXPECT_FALSE(d->expanded());
}
