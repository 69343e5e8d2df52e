/*
 * Drives the desktop file picker over temporary folders and checks where it starts, what it lists
 * and how entries are opened. A pick opens a browser, the test moves or chooses in it, and the
 * answer reaches the callback after a frame has run. Home sets up the world, folders and picker
 * for each test. The start folder depends on settings and folder files that change during a test,
 * so the order of steps matters there.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SettingsStore.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {
// A home folder with a desktop settings folder beside it, and a picker over both with a settings store.
struct Home {
    TestWorld world;
    TempDir home;
    TempDir config;
    // Not owned: the engine holds the picker as its FilePicker service.
    DesktopFilePicker* picker = nullptr;
    std::vector<std::optional<std::string>> answers;

    Home() {
        world.engine().setService<SettingsStore>(
            std::make_unique<SettingsStore>(SettingsStore::fileIn(world.dataDir())));
        picker = static_cast<DesktopFilePicker*>(&world.engine().setService<FilePicker>(
            std::make_unique<DesktopFilePicker>(world.engine(), home.path(), config.path())));
    }
    // A name ending in a slash makes a folder and nothing else: the parent path of "Sub/" is "Sub"
    // itself. Other names get their parent folders and a one letter file.
    void make(const std::vector<std::string>& files) {
        for (const auto& f : files) {
            fs::create_directories((home / f).parent_path());
            if (f.back() != '/') {
                EXPECT_TRUE(Files::writeAllText(home / f, "x"));
            }
        }
    }
    void userDirs(const std::string& text) { ASSERT_TRUE(Files::writeAllText(config / "user-dirs.dirs", text)); }
    // Opens a pick just to see its first folder. The folder is copied before cancel ends the pick,
    // and the frame lets the answer arrive before the next pick starts.
    fs::path startsIn(const std::string& kind) {
        picker->pickFile(kind, [this](const std::optional<std::string>& p) { answers.push_back(p); });
        fs::path folder = picker->browser().folder();
        picker->cancel();
        world.runFrames(1);
        return folder;
    }
    // Marks folders with the same trailing slash that make takes, so lists in the tests read
    // alike.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : picker->browser().entries()) out.push_back(e.name + (e.folder ? "/" : ""));
        return out;
    }
};
}  // namespace

TEST(DesktopFilePicker, StartsInTheLastFolderUsedElseTheKindsFolderElseHome) {
    Home h;
    // No pictures or downloads folder yet: home for every kind.
    EXPECT_EQ(h.startsIn(FilePicker::imageKind), h.home.path());
    EXPECT_EQ(h.startsIn(FilePicker::archiveKind), h.home.path());
    // The Portuguese folders exist from here on but are not used until the settings file names
    // them.
    h.make({"Pictures/", "Downloads/", "Fotos/", "Baixados/"});
    EXPECT_EQ(h.startsIn(FilePicker::imageKind), h.home / "Pictures");
    EXPECT_EQ(h.startsIn(FilePicker::archiveKind), h.home / "Downloads");
    EXPECT_EQ(h.startsIn(FilePicker::anyKind), h.home.path());
    // Audio starts in home because no music folder has been made.
    EXPECT_EQ(h.startsIn(FilePicker::audioKind), h.home.path());
    // The desktop's own names for them; a value in another form is not taken.
    h.userDirs("# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\nXDG_DOWNLOAD_DIR=\"" +
               (h.home / "Baixados").string() + "\"\nXDG_MUSIC_DIR=\"Musica\"\n");
    EXPECT_EQ(h.startsIn(FilePicker::imageKind), h.home / "Fotos");
    EXPECT_EQ(h.startsIn(FilePicker::archiveKind), h.home / "Baixados");
    // Replaces the whole file with an unquoted value, which is refused, so the pick falls back to
    // Pictures even though Fotos exists.
    h.userDirs("XDG_PICTURES_DIR=Fotos\n");
    EXPECT_EQ(h.startsIn(FilePicker::imageKind), h.home / "Pictures");

    // Picking a file remembers its folder, for every kind, in this run and the next.
    h.make({"Mods/truck.zip"});
    h.picker->pickFile(FilePicker::archiveKind, [](const std::optional<std::string>&) {});
    ASSERT_TRUE(h.picker->browser().go(h.home / "Mods"));
    ASSERT_TRUE(h.picker->pick("truck.zip"));
    h.world.runFrames(1);
    // The file was picked as an archive, yet an image pick starts there too. The cancelled picks
    // above left no folder behind, or they would have decided the earlier starts.
    EXPECT_EQ(h.startsIn(FilePicker::imageKind), h.home / "Mods");
    // A second store on the same file shows that the folder was written to disk and is not just
    // held in memory.
    SettingsStore reread(SettingsStore::fileIn(h.world.dataDir()));
    EXPECT_EQ(reread.getString(DesktopFilePicker::lastFolderKey), (h.home / "Mods").string());
    // A remembered folder that is gone is passed over.
    fs::remove_all(h.home / "Mods");
    EXPECT_EQ(h.startsIn(FilePicker::imageKind), h.home / "Pictures");
}

TEST(DesktopFilePicker, ShowsTheKindAskedForOrEveryFile) {
    Home h;
    h.make({"a.png", "b.zip", "c.mp3", "d.txt", "E.ZIP", "Sub/"});
    struct Row {
        const char* kind;
        std::vector<std::string> shown;
    };
    // Folders come first, then files with capitals ahead of small letters, so E.ZIP stands before
    // a.png. The ending is matched without regard to case.
    const Row rows[] = {
        {FilePicker::imageKind, {"Sub/", "a.png"}},
        {FilePicker::archiveKind, {"Sub/", "E.ZIP", "b.zip"}},
        {FilePicker::audioKind, {"Sub/", "c.mp3"}},
        {FilePicker::anyKind, {"Sub/", "E.ZIP", "a.png", "b.zip", "c.mp3", "d.txt"}},
    };
    for (const Row& r : rows) {
        h.picker->pickFile(r.kind, [](const std::optional<std::string>&) {});
        EXPECT_EQ(h.names(), r.shown) << r.kind;
        // Lifts the filter in the open browser; the listing changes without a new pick.
        h.picker->browser().setShowAll(true);
        EXPECT_EQ(h.names(), rows[3].shown) << r.kind << ", all files";
        EXPECT_TRUE(h.picker->pick("d.txt") || std::string(r.kind).empty()) << "a shown file can be picked";
        h.picker->cancel();
    }
    // The choice lasts for the pick it was made in.
    h.picker->pickFile(FilePicker::imageKind, [](const std::optional<std::string>&) {});
    EXPECT_FALSE(h.picker->browser().showAll());
}

TEST(DesktopFilePicker, TypedFoldersOpenAndAnythingElseStaysWithAnError) {
    Home h;
    h.make({"Fotos/Ferias/", "Fotos/x.png", "note.txt"});
    h.picker->pickFile(FilePicker::imageKind, [](const std::optional<std::string>&) {});
    FileBrowser& b = h.picker->browser();
    ASSERT_TRUE(b.go("  Fotos "));  // relative to the folder shown, blanks trimmed
    EXPECT_EQ(b.folder(), h.home / "Fotos");
    EXPECT_EQ(h.names(), (std::vector<std::string>{"Ferias/", "x.png"}));
    // A missing relative name, an existing file and a missing absolute path. All three must leave
    // the folder and listing as they were, and the error repeats the text as it was typed.
    for (const std::string& bad : std::vector<std::string>{"Nada", (h.home / "note.txt").string(), "/no/such/folder"}) {
        EXPECT_FALSE(b.go(bad)) << bad;
        EXPECT_EQ(b.folder(), h.home / "Fotos") << bad;
        EXPECT_EQ(h.names(), (std::vector<std::string>{"Ferias/", "x.png"})) << bad;
        EXPECT_EQ(b.error(), "No such folder: " + bad);
    }
    // The final slash does not become part of the folder, and a successful move clears the error
    // left by the loop.
    ASSERT_TRUE(b.go((h.home / "Fotos" / "Ferias").string() + "/"));
    EXPECT_EQ(b.folder(), h.home / "Fotos" / "Ferias");
    EXPECT_TRUE(b.error().empty());
    ASSERT_TRUE(b.go(".."));
    EXPECT_EQ(b.folder(), h.home / "Fotos");
}

TEST(DesktopFilePicker, ReturnOpensTheSelectedEntry) {
    Home h;
    h.make({"Fotos/y.png", "a.png", "b.png"});
    h.picker->pickFile(FilePicker::imageKind, [&](const std::optional<std::string>& p) { h.answers.push_back(p); });
    FileBrowser& b = h.picker->browser();
    // The listing is Fotos, a.png, b.png, and the first entry is selected from the start.
    EXPECT_EQ(b.selected(), 0);
    b.moveSelection(-1);
    EXPECT_EQ(b.selected(), 0) << "the selection stays inside the listing";
    ASSERT_TRUE(h.picker->openSelected());  // into Fotos
    EXPECT_EQ(b.folder(), h.home / "Fotos");
    EXPECT_EQ(b.selected(), 0);
    ASSERT_TRUE(b.up());
    b.moveSelection(5);
    // Five steps down from the top stop at the last of three entries, b.png.
    EXPECT_EQ(b.selected(), 2);
    // On a file this completes the pick, where on a folder it moved into it.
    ASSERT_TRUE(h.picker->openSelected());
    h.world.runFrames(1);
    EXPECT_EQ(h.answers, (std::vector<std::optional<std::string>>{(h.home / "b.png").string()}));
    EXPECT_FALSE(h.picker->openSelected()) << "nothing open";

    h.picker->pickFile(FilePicker::archiveKind, [](const std::optional<std::string>&) {});
    h.picker->browser().go(h.home / "Fotos");
    // Fotos holds just a png, which an archive pick does not show, so there is no entry to select.
    EXPECT_EQ(h.picker->browser().selected(), -1);
    EXPECT_FALSE(h.picker->openSelected()) << "an empty listing has nothing to open";
}
