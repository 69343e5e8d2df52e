/*
 * Presses are sent through the event system at places where a covering panel lies over other
 * controls, and the controls below must show no effect: no click, no focus and no opened file
 * browser. The tests start from the first-run state, where the language menu is up over the
 * profile form, or bring up the advertisement placeholder over the wheel first. The last test also
 * picks a language and presses the form again, which shows that the block ends with the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/ui/PlatformOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/HudMenu.h"
#include "game/shell/SpinWheel.h"
#include "tests/game/scene/GameWorld.h"

using engine::Rect;
using engine::Vec2;

namespace {
// The first-run screen of the whole game: the language menu over the profile form.
struct FirstRun : game_test::Game {
    FirstRun() {
        launch();
        // The menus come up only after the opening seconds. The first test asserts that both
        // panels are active by then.
        world.runFor(10.1);
    }
    engine::EventSystem& events() { return world.scene().system<engine::EventSystem>(); }
    game::HudMenu& menus() { return *world.scene().findObjectOfType<game::HudMenu>(true); }
};

Rect screenRect(const engine::Component& c) { return c.getComponent<engine::RectTransform>()->screenRect(); }

// Gives the middle of the shared area, from the larger of the lower edges to the smaller of the
// upper ones: spans 0 to 10 and 6 to 20 share 6 to 10, centre 8. Rectangles that only touch do not
// overlap. The centre is written either way and means something only when the result is true.
bool overlap(Rect a, Rect b, Vec2& centre) {
    const float x0 = std::max(a.x, b.x), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.yMax(), b.yMax());
    centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    return x1 > x0 && y1 > y0;
}
}  // namespace

TEST(CoveringPanel, LanguageMenuStopsPressesMeantForTheProfileFormBelow) {
    FirstRun g;
    ASSERT_TRUE(g.menus().languageMenu->activeSelf() && g.menus().createProfile->activeSelf());
    // The service is registered as the general picker; the cast is needed to reach browser(),
    // which tells whether a press opened it.
    auto* picker = dynamic_cast<engine::DesktopFilePicker*>(g.world.engine().service<engine::FilePicker>());
    ASSERT_TRUE(picker);
    const Rect menu = screenRect(*g.menus().languageMenu->getComponent<engine::RectTransform>());
    int covered = 0;
    for (auto* control : g.menus().createProfile->getComponentsInChildren<engine::Selectable>()) {
        Vec2 point;
        // Controls wholly outside the menu's window are skipped here. The last test presses those
        // too.
        if (!overlap(screenRect(*control), menu, point)) continue;
        ++covered;
        const std::string name = control->gameObject().name();
        int clicks = 0;
        if (auto* b = dynamic_cast<engine::Button*>(control)) b->onClick.addListener([&] { ++clicks; });
        g.events().pointerDown(0, point);
        // Checked between down and up, because a release would end the pressed state and hide a
        // press that got through.
        EXPECT_FALSE(control->pressed()) << name;
        g.events().pointerUp(0, point);
        // Leaves time for effects that appear a frame late, so that the checks below do not pass
        // too early.
        g.world.runFrames(2);
        EXPECT_EQ(clicks, 0) << name;
        EXPECT_EQ(g.events().focused(), nullptr) << name;
        EXPECT_FALSE(picker->browser().isOpen()) << name;
    }
    // The picture buttons and both name fields lie partly under the menu.
    EXPECT_GE(covered, 4);
}

TEST(CoveringPanel, AdPlaceholderStopsPressesMeantForTheWheelButtons) {
    FirstRun g;
    auto* wheel = g.world.scene().findObjectOfType<game::SpinWheel>(true);
    auto* overlay = g.world.scene().findObjectOfType<engine::PlatformOverlay>(true);
    ASSERT_TRUE(wheel && overlay);
    g.world.scene().find("CanvasRoleta")->setActive(true);
    // Pressing spin brings up the placeholder instead of starting the wheel. It has to be up
    // before the loop, since it is the cover being tested.
    g.events().click(*wheel->spinButton);
    g.world.runFrames(1);
    ASSERT_TRUE(overlay->placeholderPanel()->activeSelf());
    // On a screen of any shape, whatever lies on the wheel's canvas is under the placeholder.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{2560, 1080}, Vec2{720, 1280}}) {
        // A wide, an extra-wide and an upright screen. The canvas is laid out anew for each, so a
        // placeholder of fixed size could leave buttons bare on one of them.
        g.events().setScreenSize(size);
        for (auto* b : g.world.scene().find("CanvasRoleta")->getComponentsInChildren<engine::Button>()) {
            int clicks = 0;
            b->onClick.addListener([&] { ++clicks; });
            g.events().click(*b);
            EXPECT_EQ(clicks, 0) << b->gameObject().name() << " at " << size.x << "x" << size.y;
        }
    }
    g.world.runFrames(1);
    // None of the blocked clicks may have closed the placeholder or set the wheel spinning behind
    // it.
    EXPECT_TRUE(overlay->placeholderPanel()->activeSelf());
    EXPECT_FALSE(wheel->isSpinning);
}

TEST(CoveringPanel, LanguageMenuHoldsTheWholeScreenUntilALanguageIsPicked) {
    FirstRun g;
    auto* picker = dynamic_cast<engine::DesktopFilePicker*>(g.world.engine().service<engine::FilePicker>());
    ASSERT_TRUE(picker);
    auto controls = g.menus().createProfile->getComponentsInChildren<engine::Selectable>();
    // An empty list would let the loop pass without pressing anything.
    ASSERT_FALSE(controls.empty());
    // Every control of the form, pressed at its own centre (most lie outside the menu's window).
    for (auto* control : controls) {
        const std::string name = control->gameObject().name();
        int clicks = 0;
        if (auto* b = dynamic_cast<engine::Button*>(control)) b->onClick.addListener([&] { ++clicks; });
        // The control's own centre, unlike the shared area used in the first test, so the menu
        // must block far beyond its visible window.
        const Vec2 centre = screenRect(*control).center();
        g.events().pointerDown(0, centre);
        g.events().pointerUp(0, centre);
        g.world.runFrames(2);
        EXPECT_EQ(clicks, 0) << name;
        EXPECT_EQ(g.events().focused(), nullptr) << name;
        EXPECT_FALSE(picker->browser().isOpen()) << name;
    }
    // Once a language is picked the menu goes, and the form takes the pointer again.
    g.press("CanvasMenu/LanguageMenu/BtnEnglish");
    g.world.runFrames(1);
    ASSERT_FALSE(g.menus().languageMenu->activeSelf());
    // A field of the same form whose presses were swallowed above. Gaining focus now shows that
    // the earlier silence came from the menu and not from a dead field.
    auto& nome = *g.object("CanvasMenu/CreateProfile/InputNome").getComponent<engine::InputField>();
    const Vec2 centre = screenRect(nome).center();
    g.events().pointerDown(0, centre);
    g.events().pointerUp(0, centre);
    g.world.runFrames(1);
    EXPECT_EQ(g.events().focused(), &nome);
}
