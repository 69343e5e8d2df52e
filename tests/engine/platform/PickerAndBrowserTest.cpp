/*
 * Checks the choosing of files and the opening of web addresses. A pick takes a callback, and its
 * answer arrives when the engine runs a later frame, so tests first see that nothing has come back
 * and then run one. A second pick on the scripted picker cancels the one still open. Opening an
 * address first checks the address, then starts an opener program whose exit is noticed while the
 * world runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/RecordingWebBrowser.h"
#include "engine/platform/ScriptedFilePicker.h"
#include "engine/platform/SystemWebBrowser.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Collects answers in the order they arrive: a path for a chosen file, nullopt for a cancelled
// pick. The callback captures this, so the object must be alive in each frame that may deliver an
// answer.
struct Answers {
    std::vector<std::optional<std::string>> got;
    FilePicker::Callback callback() {
        return [this](const std::optional<std::string>& p) { got.push_back(p); };
    }
};

}  // namespace

TEST(FilePicker, KindsOfFiles) {
    struct Row {
        const char* kind;
        const char* path;
        bool match;
    } rows[] = {
        {"image/*", "/a/b.png", true}, {"image/*", "/a/b.JPG", true}, {"image/*", "b.jpeg", true},
        {"image/*", "b.gif", false},   {"image/*", "b.png.txt", false}, {"image/*", "png", false},
        {"", "b.zip", true},           {"*/*", "b.mp3", true},
    };
    for (auto r : rows) EXPECT_EQ(FilePicker::matchesKind(r.kind, r.path), r.match) << r.kind << " " << r.path;
}

TEST(ScriptedFilePicker, AnswersInALaterFrame) {
    TestWorld world;
    // The engine takes ownership and gives back the interface. The cast below reaches the
    // scripting side of the same object.
    auto& picker = world.engine().setService<FilePicker>(std::make_unique<ScriptedFilePicker>(world.engine()));
    auto& scripted = static_cast<ScriptedFilePicker&>(picker);
    Answers answers;
    // An answer pushed beforehand serves the next pick; with none pushed, the pick stays open
    // until respond is called.
    scripted.pushAnswer("/home/p/profile.jpg");
    picker.pickFile(FilePicker::imageKind, answers.callback());
    EXPECT_TRUE(answers.got.empty()) << "never inside the call";
    world.runFrames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], "/home/p/profile.jpg");

    picker.pickFile("", answers.callback());
    EXPECT_TRUE(scripted.waiting());
    picker.pickFile("", answers.callback());  // replaces the open pick, which is cancelled
    // This answers the second pick. With the cancelled one, two nullopt entries follow the first
    // path.
    scripted.respond(std::nullopt);
    world.runFrames(1);
    EXPECT_EQ(answers.got, (std::vector<std::optional<std::string>>{"/home/p/profile.jpg", std::nullopt, std::nullopt}));
    EXPECT_EQ(scripted.requestedKinds(), (std::vector<std::string>{"image/*", "", ""}));
}

TEST(DesktopFilePicker, BrowsesFoldersAndPicksAFileOfTheKind) {
    TestWorld world;
    TempDir home;
    // One case each for the listing: a matching file, one with a capital extension, a wrong kind,
    // a hidden file and a file inside a folder.
    for (auto f : {"b.png", "a.JPG", "notes.txt", ".hidden.png", "Pics/c.jpeg"}) {
        std::filesystem::create_directories((home / f).parent_path());
        ASSERT_TRUE(Files::writeAllText(home / f, "x"));
    }
    std::filesystem::create_directories(home / "Empty");
    DesktopFilePicker picker(world.engine(), home.path());
    Answers answers;
    picker.pickFile(FilePicker::imageKind, answers.callback());
    auto& b = picker.browser();
    ASSERT_TRUE(b.isOpen());
    std::vector<std::string> names;
    for (auto& e : b.entries()) names.push_back(e.name + (e.folder ? "/" : ""));
    // Folders come first, then files, each group by name. Hidden files and other kinds are left
    // out, while Empty is listed although it offers nothing to pick.
    EXPECT_EQ(names, (std::vector<std::string>{"Empty/", "Pics/", "a.JPG", "b.png"}));

    // A refused pick must leave the browser open, and enter accepts folders and not files.
    EXPECT_FALSE(picker.pick("notes.txt"));
    EXPECT_FALSE(b.enter("b.png"));
    ASSERT_TRUE(b.enter("Pics"));
    ASSERT_EQ(b.entries().size(), 1u);
    ASSERT_TRUE(b.up());
    EXPECT_EQ(b.folder(), home.path());
    ASSERT_TRUE(b.enter("Pics"));
    ASSERT_TRUE(picker.pick("c.jpeg"));
    EXPECT_FALSE(b.isOpen());
    // The browser closes at once, but the answer waits for the next frame, so a callback does not
    // run inside pick.
    EXPECT_TRUE(answers.got.empty());
    world.runFrames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0], (home / "Pics" / "c.jpeg").string());

    picker.pickFile("", answers.callback());
    EXPECT_EQ(picker.browser().folder(), home.path()) << "without a settings store or a pictures folder, each pick starts in the home folder";
    picker.cancel();
    world.runFrames(1);
    ASSERT_EQ(answers.got.size(), 2u);
    EXPECT_EQ(answers.got[1], std::nullopt);

    picker.pickFile("", answers.callback());
    std::filesystem::path root = "/";
    // Opens the browser directly, which lets the test start in folders a pick would not begin
    // with.
    picker.browser().open(root, "");
    EXPECT_FALSE(picker.browser().up()) << "nothing above the root";
    picker.browser().open(home / "missing", "");
    // A folder that cannot be listed leaves an error text to show; it does not throw.
    EXPECT_FALSE(picker.browser().error().empty());
}

TEST(WebBrowser, OnlyWebAddressesAreOpened) {
    TestWorld world;
    RecordingWebBrowser browser;
    // The scheme is compared without regard to case, as the second address shows.
    for (auto url : {"https://example.com/mods", "HTTP://example.com", "https://www.youtube.com/watch?v=x&t=1"})
        EXPECT_TRUE(browser.openUrl(url)) << url;
    // Besides other schemes, the list has addresses without a host, with a space or a line break
    // inside, and one with a leading dash, which a program could take for an option.
    for (auto url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://", "https:///path",
                     "https://a b", "https://a\nb", "-https://x", "", "mailto:a@b"})
        EXPECT_FALSE(browser.openUrl(url)) << url;
    EXPECT_EQ(browser.opened().size(), 3u);
    EXPECT_EQ(browser.refused().size(), 10u);
    EXPECT_TRUE(world.log().contains("only http and https"));
}

TEST(SystemWebBrowser, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    TestWorld world;
    TempDir dir;
    auto opener = dir / "opener.sh";
    auto out = dir / "args.txt";
    // printf repeats its format for each argument, so the script records the number of arguments
    // and then each one, closed by a bar. A single argument gives "1|", the address and "|"; an
    // address split into pieces would give another count.
    ASSERT_TRUE(Files::writeAllText(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + out.string() + "'\n"));
    ::chmod(opener.c_str(), 0755);
    auto& browser = world.engine().setService<WebBrowser>(std::make_unique<SystemWebBrowser>(opener.string()));
    auto& system = static_cast<SystemWebBrowser&>(browser);
    // Holds characters a shell would act on: ';' and '&' end a command, ${IFS} expands to white
    // space and $(id) runs a program. If a shell read this, the touch would create the file whose
    // absence is checked below.
    std::string url = "https://example.com/?a=1;touch${IFS}" + (dir / "pwned").string() + "&b=$(id)";
    ASSERT_TRUE(browser.openUrl(url));
    EXPECT_FALSE(browser.openUrl("file:///etc/passwd"));
    // openUrl does not wait for the opener, so args.txt is complete once no opener is running any
    // more.
    ASSERT_TRUE(world.runUntil([&] { return system.running() == 0; }, 1e6));
    EXPECT_EQ(*Files::readAllText(out), "1|" + url + "|");
    EXPECT_FALSE(Files::exists(dir / "pwned"));

    SystemWebBrowser missing("/no/such/opener");
    EXPECT_FALSE(missing.openUrl("https://example.com"));
}

TEST(SystemWebBrowser, AFailedOpenSaysWhy) {
    TestWorld world;
    TempDir dir;
    auto opener = dir / "failing.sh";
    ASSERT_TRUE(Files::writeAllText(opener, "#!/bin/sh\nexit 3\n"));
    ::chmod(opener.c_str(), 0755);
    auto& browser = static_cast<SystemWebBrowser&>(
        world.engine().setService<WebBrowser>(std::make_unique<SystemWebBrowser>(opener.string())));
    // True means that the opener was started. Its exit status comes later, when the call has long
    // returned, so that failure goes to the log.
    ASSERT_TRUE(browser.openUrl("https://example.com/a"));
    ASSERT_TRUE(world.runUntil([&] { return browser.running() == 0; }, 1e6));
    EXPECT_TRUE(world.log().contains("failed to open https://example.com/a (exit status 3)"));

    // An opener that cannot be found, by bare name here and by full path below, has to fail in the
    // call itself, without waiting for a frame.
    SystemWebBrowser missingInPath("no-such-opener-on-this-machine");
    EXPECT_FALSE(missingInPath.openUrl("https://example.com/b"));
    EXPECT_TRUE(world.log().contains("the desktop opener no-such-opener-on-this-machine is not installed"));
    SystemWebBrowser missingPath((dir / "gone").string());
    EXPECT_FALSE(missingPath.openUrl("https://example.com/c"));
    EXPECT_TRUE(world.log().contains("is not installed"));
}
