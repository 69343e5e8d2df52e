/*
 * Drives the in-game file browser as a player would, with clicks, wheel, keys and typed paths,
 * over real files in a temporary home folder. BrowserWorld installs the desktop picker as the
 * engine's FilePicker and loads a scene with a game button and the platform overlay. A test opens
 * the browser through the picker, sends input, runs a frame so that the panel catches up, and then
 * compares the entries shown or the answers collected. Input goes through the event system or the
 * key state, depending on which of them the panel has to react to.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/ui/PlatformOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/TestWorld.h"
#include "tests/engine/platform/ui/ShownEntries.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {
// The overlay over a game canvas with one button near the screen's left edge, outside the browser's window.
struct BrowserWorld {
    TestWorld world;
    TempDir home;
    DesktopFilePicker* picker = nullptr;
    FileBrowserPanel* panel = nullptr;
    Button* gameButton = nullptr;
    // One element for each finished pick, in order: the chosen path, or nullopt when the pick was
    // cancelled.
    std::vector<std::optional<std::string>> answers;

    BrowserWorld() {
        // The service is registered under its base type, so setService returns a FilePicker. The
        // cast back is valid because the object was created as a DesktopFilePicker in this very
        // call.
        picker = static_cast<DesktopFilePicker*>(&world.engine().setService<FilePicker>(
            std::make_unique<DesktopFilePicker>(world.engine(), home.path(), home / ".config")));
        world.load([this](Scene& s) {
            GameObject* canvas = s.createObject("Game");
            canvas->addComponent<Canvas>()->referenceResolution = {1280, 720};
            GameObject* b = s.createObject("Play", canvas);
            b->addComponent<RectTransform>()->place({0, 0.5f}, {10, 0}, {100, 60});
            b->addComponent<Image>();
            gameButton = b->addComponent<Button>();
            s.createObject("Platform")->addComponent<PlatformOverlay>();
        });
        // The overlay gets a frame to set itself up before its browser panel is fetched.
        world.runFrames(1);
        panel = world.scene().findObjectOfType<PlatformOverlay>()->fileBrowser();
    }
    EventSystem& events() { return world.scene().system<EventSystem>(); }
    void open(const std::string& kind) {
        picker->pickFile(kind, [this](const std::optional<std::string>& p) { answers.push_back(p); });
        world.runFrames(1);
    }
    // Press and release each get a frame of their own, so that two presses in a row, as with Down
    // twice, count as two and not as one long hold.
    void press(Key k) {
        world.engine().input().setKey(k, true);
        world.runFrames(1);
        world.engine().input().setKey(k, false);
        world.runFrames(1);
    }
    std::vector<std::string> shown() const { return overlay_test::shownEntries(*panel); }
};
}  // namespace

TEST(FileBrowserPanel, ShadeStopsFingersMeantForTheGame) {
    BrowserWorld w;
    int clicks = 0;
    w.gameButton->onClick.addListener([&] { ++clicks; });
    // Proves that the button reacts while nothing covers it; otherwise the unchanged count below
    // would say nothing about the shade.
    w.events().click(*w.gameButton);
    ASSERT_EQ(clicks, 1);
    w.open("");
    // The second size is wider in shape than the canvas's 1280 by 720, so the shade must also
    // cover the extra width.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{2560, 1080}}) {
        w.events().setScreenSize(size);
        w.events().click(*w.gameButton);
        EXPECT_EQ(clicks, 1) << size.x;
    }
}

TEST(FileBrowserPanel, WheelAndPageButtonsMoveThroughTheEntries) {
    BrowserWorld w;
    // Numbering from 10 to 29 keeps two digits in each name, so alphabetical and numeric order
    // agree.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Files::writeAllText(w.home / ("f" + std::to_string(10 + i) + ".txt"), "x"));
    w.open("");
    ASSERT_EQ(w.shown().size(), size_t(FileBrowserPanel::entriesPerPage));
    EXPECT_EQ(w.shown().front(), "f10.txt");
    const Vec2 overList = EventSystem::centerOf(*w.panel->entryButtons()[4]);
    // A scroll of 40 moves the list by three entries, from f10 to f13.
    w.events().scroll(overList, 40);
    w.world.runFrames(1);
    EXPECT_EQ(w.shown().front(), "f13.txt");
    // Five more steps of three would begin at f28, but the list stops at f18, where the twelve
    // entries f18 to f29 fill the page. Scrolling back then gives 18 - 3 = 15.
    for (int i = 0; i < 5; ++i) w.events().scroll(overList, 40);
    w.world.runFrames(1);
    EXPECT_EQ(w.shown().front(), "f18.txt") << "stops with the last entry at the bottom";
    EXPECT_EQ(w.shown().back(), "f29.txt");
    w.events().scroll(overList, -40);
    w.world.runFrames(1);
    EXPECT_EQ(w.shown().front(), "f15.txt");
    // Scrolling over the game, outside the window, moves nothing.
    w.events().scroll(EventSystem::centerOf(*w.gameButton), 40);
    w.world.runFrames(1);
    EXPECT_EQ(w.shown().front(), "f15.txt");
}

TEST(FileBrowserPanel, EscapeCancelsAndReturnOpensTheSelectedEntry) {
    BrowserWorld w;
    std::filesystem::create_directories(w.home / "Fotos");
    for (auto f : {"a.png", "b.png", "Fotos/c.png"}) ASSERT_TRUE(Files::writeAllText(w.home / f, "x"));
    w.open(FilePicker::imageKind);
    w.press(Key::Return);  // the first entry: into Fotos
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"c.png"}));
    // Back in the home folder the order is Fotos, a.png, b.png with the first entry selected, so
    // two Downs reach index 2, b.png.
    w.picker->browser().up();
    w.press(Key::Down);
    w.press(Key::Down);
    EXPECT_EQ(w.picker->browser().selected(), 2);
    w.press(Key::Return);
    EXPECT_EQ(w.answers, (std::vector<std::optional<std::string>>{(w.home / "b.png").string()}));
    EXPECT_FALSE(w.panel->shade()->activeSelf());

    // The browser can be opened again after an answer, and Escape then adds a nullopt to answers
    // instead of staying silent.
    w.open(FilePicker::imageKind);
    ASSERT_TRUE(w.panel->shade()->activeSelf());
    w.press(Key::Escape);
    EXPECT_FALSE(w.panel->shade()->activeSelf());
    EXPECT_EQ(w.answers.back(), std::nullopt);
}

TEST(FileBrowserPanel, TypedPathOpensAFolderOrShowsAnError) {
    BrowserWorld w;
    std::filesystem::create_directories(w.home / "Fotos");
    ASSERT_TRUE(Files::writeAllText(w.home / "Fotos" / "c.png", "x"));
    w.open(FilePicker::imageKind);
    auto submit = [&](const std::string& typed) {
        w.events().click(*w.panel->pathField());
        w.events().type(typed);
        // Return is held in the key state and also submitted to the field within one frame, as a
        // real key press would be. The panel must leave the key to the field and not open the
        // selected entry too.
        w.world.engine().input().setKey(Key::Return, true);
        w.events().submit();
        w.world.runFrames(1);
        w.world.engine().input().setKey(Key::Return, false);
        w.world.runFrames(1);
    };
    submit("Nada");
    EXPECT_EQ(w.panel->errorLabel()->text(), "No such folder: Nada");
    EXPECT_EQ(w.panel->folderLabel()->text(), w.home.path().string());
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"Fotos/"}));
    EXPECT_TRUE(w.answers.empty()) << "Return in the path field does not open the selected entry";
    // Emptied first, so that the next path is not joined to a leftover Nada.
    w.panel->pathField()->setText("");
    submit((w.home / "Fotos").string());
    EXPECT_EQ(w.panel->folderLabel()->text(), (w.home / "Fotos").string());
    EXPECT_EQ(w.panel->errorLabel()->text(), "");
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"c.png"}));
}

TEST(FileBrowserPanel, ShowAllFilesIsOfferedWhenAKindWasAskedFor) {
    BrowserWorld w;
    for (auto f : {"a.png", "b.zip"}) ASSERT_TRUE(Files::writeAllText(w.home / f, "x"));
    w.open(FilePicker::imageKind);
    // The same button widens the list to all files and narrows it again, and its label names what
    // the next click will do.
    Button* all = w.panel->showAllButton();
    ASSERT_TRUE(all->gameObject().activeInHierarchy());
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"a.png"}));
    w.events().click(*all);
    w.world.runFrames(1);
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"a.png", "b.zip"}));
    EXPECT_EQ(all->gameObject().child(0)->getComponent<Text>()->text(), "Only pictures");
    w.events().click(*all);
    w.world.runFrames(1);
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"a.png"}));
    // Ends the current pick before the next one starts, this time without a kind.
    w.picker->cancel();
    w.open("");
    EXPECT_FALSE(all->gameObject().activeInHierarchy()) << "nothing to widen when any file will do";
}
