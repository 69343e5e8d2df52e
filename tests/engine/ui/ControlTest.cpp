/*
 * Works the input controls as a finger or keyboard would and checks their values, what they show
 * and what their listeners hear. A test places a widget on the fixture's canvas, adds a listener
 * that appends to a vector, sends events through the event system and compares the vector, so a
 * missing call and one too many both fail. Widgets are placed from the centre of a 1280 by 720
 * screen, while pointer positions count from its lower left corner. Frames are run just where a
 * control has to catch up or time has to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

TEST_F(UiFixture, SliderFollowsTheFingerAndItsFill) {
    auto* s = widget<Slider>("Fov", {0, 0}, {200, 20});
    s->setMinValue(40);
    s->setMaxValue(90);
    GameObject* fill = panel("Fill", {0, 0}, {0, 0}, &s->gameObject());
    s->fillRect = fill->getComponent<RectTransform>();
    fill->getComponent<RectTransform>()->stretch();
    std::vector<float> heard;
    s->onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // Points are fractions of the slider's rectangle. Over the range 40 to 90 the press at 0.5
    // gives 40 + 0.5 * 50 = 65, the first value heard. The end at 0.75 gives 77.5 and a fill of
    // 0.75 * 200 = 150 units.
    events().drag(*s, {0.5f, 0.5f}, {0.75f, 0.5f});
    EXPECT_FLOAT_EQ(s->value(), 77.5f);
    EXPECT_FLOAT_EQ(heard.front(), 65);
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->screenRect().width, 150);

    s->setInteractable(false);
    events().drag(*s, {0.5f, 0.5f}, {0.0f, 0.5f});
    EXPECT_FLOAT_EQ(s->value(), 77.5f);
}

TEST_F(UiFixture, SliderShowsItsFirstValueBeforeAnyChange) {
    auto* s = widget<Slider>("Metallic", {0, -100}, {200, 20});
    GameObject* fill = panel("Fill", {0, 0}, {0, 0}, &s->gameObject());
    s->fillRect = fill->getComponent<RectTransform>();
    // Stretched, the fill starts at the slider's full width. Setting 0 again is no change, so the
    // width has to be corrected by the frame that follows and not by a change of value.
    fill->getComponent<RectTransform>()->stretch();
    s->setValueWithoutNotify(0);  // already its value: nothing moves yet
    world.runFrames(1);
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->screenRect().width, 0);
}

TEST_F(UiFixture, DropdownOptionsValueAndPickingWithAFinger) {
    auto* d = widget<Dropdown>("Weather", {0, 100}, {200, 40});
    auto* caption = panel("Label", {0, 0}, {200, 40}, &d->gameObject())->addComponent<Text>();
    d->captionText = caption;
    d->addOptions({"Clear", "Cloudy", "Rain"});
    std::vector<int> heard;
    d->onValueChanged.addListener([&](int v) { heard.push_back(v); });
    d->setValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "Cloudy");
    // Index 9 is held to the last of the three options, 2, and listeners hear the 2. The quiet set
    // to 1 above stays out of heard, which is why that list ends up as 2 then 0.
    d->setValue(9);
    EXPECT_EQ(d->value(), 2);

    events().click(*d);
    ASSERT_TRUE(d->expanded());
    events().pointerDown(0, d->optionRect(0).center());
    events().release();
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));

    d->clearOptions();
    EXPECT_TRUE(d->options().empty());
    EXPECT_EQ(d->value(), 0);
}

TEST_F(UiFixture, InputFieldTypingFocusAndEndEdit) {
    auto* field = widget<InputField>("Name", {0, 0}, {300, 40});
    auto* label = panel("Text", {0, 0}, {300, 40}, &field->gameObject())->addComponent<Text>();
    field->textComponent = label;
    field->characterLimit = 6;
    std::vector<std::string> changed, ended;
    field->onValueChanged.addListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });

    events().type("ignored");  // no focus yet
    EXPECT_EQ(field->text(), "");
    events().click(*field);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(world.engine().input().textFieldFocused());
    events().type("Jo\xC3\xA3o");  // "João"
    events().type("<b>!!");         // the limit is six code points
    EXPECT_EQ(field->text(), "Jo\xC3\xA3o<b");
    // Three presses take b, < and o, leaving Joã; the two bytes of its last letter stay together.
    events().backspace();
    events().backspace();
    events().backspace();  // "ã" goes whole
    EXPECT_EQ(field->text(), "Jo\xC3\xA3");
    EXPECT_EQ(label->visibleText(), "Jo\xC3\xA3");  // shown as written

    // A press elsewhere ends the edit.
    panel("Elsewhere", {400, 0}, {100, 100});
    events().pointerDown(0, {1040, 360});
    events().release();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(world.engine().input().textFieldFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Jo\xC3\xA3"}));

    events().click(*field);
    events().type("!");
    events().submit();
    EXPECT_EQ(ended.back(), "Jo\xC3\xA3!");
    // One call for an edit, not for a character: two typed strings, three backspaces and the final
    // exclamation mark. The text typed without focus told nobody.
    EXPECT_EQ(changed.size(), 6u);
}

TEST_F(UiFixture, JoystickGivesValuesInsideTheUnitCircle) {
    auto* stick = widget<Joystick>("Move", {-400, -200}, {200, 200});
    Vec2 c = EventSystem::centerOf(*stick);
    events().pointerDown(1, c);
    events().pointerMove(1, c + Vec2(50, 0));
    EXPECT_FLOAT_EQ(stick->horizontal(), 0.5f);
    // Beyond the radius of 100 the offset is shortened to length 1 with its direction kept, giving
    // 0.7071 on both axes; clamping the axes one by one would give 1 and 1.
    events().pointerMove(1, c + Vec2(300, 300));
    EXPECT_NEAR(stick->horizontal(), 0.7071f, 1e-3);
    EXPECT_NEAR(stick->vertical(), 0.7071f, 1e-3);
    events().pointerUp(1, c + Vec2(300, 300));
    EXPECT_EQ(stick->direction(), Vec2());
}

TEST_F(UiFixture, ColorPickerTellsItsListenersOfEachNewColour) {
    auto* picker = widget<ColorPicker>("Paint", {0, 0}, {360, 100});
    std::vector<Color> heard;
    picker->onColorChanged.addListener([&](Color c) { heard.push_back(c); });
    Rect area = picker->areaRect(), bar = picker->hueBarRect();
    ASSERT_GT(area.width, 0);
    ASSERT_LE(area.xMax(), bar.x) << "the area and the hue bar side by side";
    // Half a unit inside the corner, because the upper edge of a rectangle does not belong to it.
    const Vec2 topLeft{area.x + 0.5f, area.yMax() - 0.5f};

    events().pointerDown(0, {area.center().x, area.center().y});
    events().release();
    ASSERT_EQ(heard.size(), 1u);
    events().pointerDown(0, {area.center().x, area.center().y});  // the same colour again: nothing to tell
    events().release();
    ASSERT_EQ(heard.size(), 1u);
    heard.clear();

    events().pointerDown(0, {area.xMax() - 0.5f, area.yMax() - 0.5f});  // full saturation at hue 0: red
    events().release();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].r, 1, 0.02);
    EXPECT_NEAR(heard[0].g, 0, 0.02);

    events().pointerDown(0, {bar.center().x, bar.y + bar.height / 3});  // a third up the bar: green
    events().release();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1].g, 1, 0.02);
    EXPECT_NEAR(heard[1].r, 0, 0.02);
    EXPECT_NEAR(picker->hsv().s, 1, 0.02) << "the hue bar keeps saturation and value";
    EXPECT_NEAR(picker->hsv().v, 1, 0.02);

    // The hue cannot be worked back from white, so the picker has to keep hue, saturation and
    // value as its own state and not derive them from the colour.
    events().pointerDown(0, topLeft);
    events().release();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_GT(std::min({heard[2].r, heard[2].g, heard[2].b}), 0.99f) << "the area's top-left corner is white";
    EXPECT_NEAR(picker->hsv().h, 1.0f / 3, 0.02) << "white keeps the hue the bar shows";
}

TEST_F(UiFixture, ColorPickerBuildsItsStateWhenFirstShownAndTakesHexText) {
    auto* hex = widget<InputField>("Hex", {0, -200}, {200, 40});
    GameObject* holder = scene().createObject("Hidden");
    holder->setActive(false);
    GameObject* object = scene().createObject("Paint");
    object->addComponent<RectTransform>();
    // Put under the inactive holder before the picker is added, so the picker is not active until
    // the holder is shown.
    object->setParent(holder);
    auto* picker = object->addComponent<ColorPicker>();
    picker->hexField = hex;
    std::vector<Color> heard;
    picker->onColorChanged.addListener([&](Color c) { heard.push_back(c); });

    picker->setColor(Color(0, 0, 1, 1));  // before the first show: the starting colour
    EXPECT_FALSE(picker->hasState());
    EXPECT_TRUE(heard.empty());
    holder->setActive(true);
    world.runFrames(1);
    ASSERT_TRUE(picker->hasState());
    ASSERT_EQ(heard.size(), 1u) << "showing tells of the starting colour";
    EXPECT_EQ(heard[0], Color(0, 0, 1, 1));
    EXPECT_EQ(hex->text(), "#0000FF");

    // Rows run in order on one picker. The two good ones are shown with # and capitals; the
    // refused ones put the field back to the last good colour, the #00FF00 of the second row.
    // Refused are a wrong length, letters outside A to F and no text at all.
    struct Row {
        const char* typed;
        const char* shown;
    } rows[] = {{"#ff8000", "#FF8000"}, {"00FF00", "#00FF00"}, {"#12345", "#00FF00"}, {"red", "#00FF00"},
                {"#GG0000", "#00FF00"}, {"", "#00FF00"}};
    for (const Row& row : rows) {
        picker->submitHex(row.typed);
        EXPECT_EQ(hex->text(), row.shown) << row.typed;
    }
    // The starting colour, told on showing, is the first of the three.
    EXPECT_EQ(heard.size(), 3u) << "two good colours told, bad text refused";
    EXPECT_NEAR(picker->color().g, 1, 1e-6);
}

// What the window's painter tints the button's picture with, for each state.
TEST_F(UiFixture, ButtonTintFollowsHoverPressAndDisable) {
    auto* b = widget<Button>("Ok", {0, 0}, {200, 80});
    b->normalColor = Color(1, 1, 1);
    b->highlightedColor = Color(1.2f, 1.2f, 1.2f);
    b->pressedColor = Color(0.7f, 0.7f, 0.7f);
    b->disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    // Builds the draw list afresh on each call, so it sees the state of that moment. A button that
    // is not drawn gives a fully transparent black, which matches none of the four state colours.
    auto drawnTint = [&] {
        for (const UiDrawItem& item : buildUiDrawList(scene()))
            if (item.graphic == b->image()) return item.tint;
        return Color(0, 0, 0, 0);
    };
    const Vec2 over = EventSystem::centerOf(*b), away{10, 10};
    EXPECT_EQ(drawnTint(), b->normalColor);
    events().pointerMove(0, over);
    EXPECT_TRUE(b->hovered());
    EXPECT_EQ(drawnTint(), b->highlightedColor);
    events().pointerDown(0, over);
    EXPECT_EQ(drawnTint(), b->pressedColor);
    events().pointerUp(0, over);
    EXPECT_EQ(drawnTint(), b->highlightedColor);
    events().pointerMove(0, away);
    EXPECT_FALSE(b->hovered());
    EXPECT_EQ(drawnTint(), b->normalColor);
    // A panel that opens over the button takes the hover from it; other fingers never hover.
    events().pointerMove(0, over);
    GameObject* cover = panel("Cover", {0, 0}, {300, 300});
    // The small move after the panel opens makes the event system look again at what lies under
    // the finger; the hover is checked after that move, not straight after the panel is made.
    events().pointerMove(0, over + Vec2{1, 0});
    EXPECT_FALSE(b->hovered());
    scene().destroyImmediate(cover);
    events().pointerMove(2, over);
    EXPECT_FALSE(b->hovered());
    b->setInteractable(false);
    EXPECT_EQ(drawnTint(), b->disabledColor);
}

TEST_F(UiFixture, TabMovesTheKeyboardBetweenTextFields) {
    auto field = [&](const char* name, float y) { return widget<InputField>(name, {0, y}, {300, 40}); };
    InputField* name = field("Name", 100);
    InputField* hidden = field("Hidden", 50);
    InputField* locked = field("Locked", 0);
    InputField* company = field("Company", -50);
    InputField* city = field("City", -100);
    hidden->gameObject().setActive(false);
    locked->setInteractable(false);
    // A dialog's field on a canvas drawn above: Tab stays on the canvas it starts on.
    auto* dialogField = widget<InputField>("Dialog", {0, 200}, {300, 40}, makeCanvas("Dialog", 5));
    std::vector<std::string> ended;
    for (InputField* f : {name, company, city})
        f->onEndEdit.addListener([&ended, f](const std::string&) { ended.push_back(f->gameObject().name()); });

    events().focusNext();
    EXPECT_EQ(events().focused(), name);
    events().type("Ana");
    events().focusNext();
    EXPECT_EQ(events().focused(), company);
    events().type("Frete");
    events().focusNext();
    events().focusNext();  // round to the first
    EXPECT_EQ(events().focused(), name);
    events().focusNext(true);  // Shift+Tab
    EXPECT_EQ(events().focused(), city);
    events().focusNext(true);
    EXPECT_EQ(events().focused(), company);
    EXPECT_EQ(name->text(), "Ana");
    EXPECT_EQ(company->text(), "Frete");
    // Leaving a field ends its edit: Name, Company and City on the way down, Name again on the
    // first Shift+Tab and City on the second. Company still has the focus, so it is not listed a
    // second time.
    EXPECT_EQ(ended, (std::vector<std::string>{"Name", "Company", "City", "Name", "City"}));
    EXPECT_TRUE(world.engine().input().textFieldFocused());
    dialogField->activateInputField();
    events().focusNext();
    EXPECT_EQ(events().focused(), dialogField);
}

TEST_F(UiFixture, SteeringWheelTurnsByTheSweptAngleAndReturnsWhenLetGo) {
    auto* wheel = widget<SteeringWheel>("Wheel", {-300, -100}, {200, 200});
    wheel->maxAngle = 180;
    wheel->returnSpeed = 360;
    Vec2 c = EventSystem::centerOf(*wheel);
    // Turns a bearing clockwise from the top into the mathematical angle, anticlockwise from the
    // right: 0 becomes 90 degrees, a point 80 above the centre, and 90 becomes 0, a point 80 to
    // its right.
    auto at = [&](float degreesClockwiseFromTop) {
        float a = (90 - degreesClockwiseFromTop) * kDeg2Rad;
        return c + Vec2{std::cos(a), std::sin(a)} * 80.0f;
    };
    // A finger from the top round to the right: a quarter turn clockwise, to the right.
    events().pointerDown(0, at(0));
    // The turn adds up from the finger's small steps: six of 15 make 90, and 90 of the maxAngle
    // 180 is a value of 0.5.
    for (float d = 15; d <= 90; d += 15) events().pointerMove(0, at(d));
    EXPECT_NEAR(wheel->angle(), 90, 0.01f);
    EXPECT_NEAR(wheel->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(wheel->getComponent<RectTransform>()->rotation(), 270, 0.01f) << "drawn turned clockwise";
    // On round past the limit, through the bottom where the bearing wraps: held at full lock.
    for (float d = 105; d <= 330; d += 15) events().pointerMove(0, at(d));
    EXPECT_FLOAT_EQ(wheel->value(), 1);
    // Back anticlockwise from there turns left at once.
    for (float d = 315; d >= 240; d -= 15) events().pointerMove(0, at(d));
    // The finger comes back from 330 to 240, and 180 - 90 leaves 90. Had the turn past the stop
    // been kept, the wheel would still be at full lock here.
    EXPECT_NEAR(wheel->angle(), 90, 0.01f);
    world.runFrames(3);
    EXPECT_NEAR(wheel->angle(), 90, 0.01f) << "held, it stays";
    events().release();
    world.runFor(0.125);
    EXPECT_NEAR(wheel->angle(), 45, 1.0f) << "360 degrees a second back";
    // Half a second could take off 180 degrees, but about 45 are left, so the wheel must stop at
    // exactly 0 without swinging past.
    world.runFor(0.5);
    EXPECT_EQ(wheel->angle(), 0);
    EXPECT_EQ(wheel->value(), 0);

    // To the left, and a hidden wheel is centred at once.
    events().pointerDown(0, at(0));
    for (float d = -15; d >= -60; d -= 15) events().pointerMove(0, at(d));
    EXPECT_NEAR(wheel->value(), -1.0f / 3, 1e-4f);
    // Hidden while finger 0 still holds it: value and hold have to be cleared with no frame run
    // and no lift.
    wheel->gameObject().setActive(false);
    EXPECT_EQ(wheel->value(), 0);
    EXPECT_FALSE(wheel->held());
}
