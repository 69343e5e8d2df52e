/*
 * Exercises file writing, searching, deleting, line splitting and the choice of data folder, for
 * the most part on real files. Tests that need a disk build a small tree in a TempDir, run an
 * operation and then check both its result and what is left in the folder. Failures come back as
 * values that convert to false, and some checks read their message too. Two tests change state of
 * the whole process, the file size limit and the environment, and put it back before they end,
 * since later tests in the same process would inherit it.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/LineReader.h"
#include "tests/common/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Makes paths relative to root so that expectations do not depend on the temporary folder's name,
// and keeps the given order so that sorting can be checked. fs::relative resolves links on both
// sides, so a file reached through a link shows up under its real path, as a duplicate.
std::vector<std::string> names(const std::vector<fs::path>& paths, const fs::path& root) {
    std::vector<std::string> out;
    for (auto& p : paths) out.push_back(fs::relative(p, root).string());
    return out;
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A failure
// here marks the test as failed but does not stop the caller.
void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(Files::writeAllText(p, "x"));
}

// Files above `bytes` cannot be written while it lives (the write fails with EFBIG instead of a signal).
class FileSizeLimit {
public:
    // Lowers the soft limit and leaves the hard one as it was, because an ordinary process cannot
    // raise a hard limit again and the destructor must restore the old value. The limit holds for
    // the whole process, so keep the object's scope short.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // The default action of SIGXFSZ ends the process, so it is ignored before the limit drops.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // The limit goes back first and the handler second, so there is no moment when a write could
    // meet the small limit with the default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace

TEST(Files, WriteReplacesAtomicallyAndLeavesNoTemporary) {
    TempDir dir;
    auto target = dir / "save.txt";
    ASSERT_TRUE(Files::writeAllText(target, "old"));
    // The target already exists here, so this write takes the replacing path and not the creating
    // one.
    ASSERT_TRUE(Files::writeAllBytes(target, Bytes{1, 2, 3}));
    EXPECT_EQ(*Files::readAllBytes(target), (Bytes{1, 2, 3}));
    // Counting all entries finds a leftover file whatever name it was given.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(Files::readAllBytes(dir / "missing"));
    EXPECT_FALSE(Files::readAllBytes(dir.path())) << "a folder is not a file";
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    auto target = dir / "config.dat";
    ASSERT_TRUE(Files::writeAllText(target, "old contents"));
    LogCapture log;
    // Declared outside the block so the result outlives the limit, and the checks below run with
    // the normal file size back in force.
    Result<void> result;
    {
        FileSizeLimit limit(1024);
        // 65536 bytes against a limit of 1024: the file can still be opened and begun, but the
        // write cannot finish.
        result = Files::writeAllText(target, std::string(64 * 1024, 'n'));
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.error().find("cannot write"), std::string::npos) << result.error();
    EXPECT_TRUE(log.lines().empty()) << "the caller decides what to log";
    // The old text must be whole, so the failed write may neither have cut the target short nor
    // put part of the new data in it.
    EXPECT_EQ(*Files::readAllText(target), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "temporary left";
    EXPECT_FALSE(Files::writeAllText(dir / "no" / "such" / "folder.txt", "x")) << "missing folder is a failure";
}

TEST(Files, RecursiveSearchIsSortedAndSafeFromLinkCycles) {
    TempDir dir;
    auto root = dir / "Mods";
    touch(root / "b" / "truck.fbx");
    touch(root / "a" / "deep" / "x.fbx");
    // Matching respects case, so this file must be absent from the *.fbx results below.
    touch(root / "a" / "Upper.FBX");
    touch(root / "a" / "readme.txt");
    touch(root / "__MACOSX" / "a" / "._x.fbx");
    touch(root / "b" / "__MACOSX" / "y");
    // A search that followed links would go round b/loop/b/loop without end. The second link, c,
    // is another way into a, and following it would report a/deep/x.fbx twice.
    fs::create_directory_symlink(root, root / "b" / "loop");
    fs::create_directory_symlink(root / "a", root / "c");

    // '_' comes before 'a' in ASCII, so __MACOSX sorts first. The star also matches a name that
    // starts with a dot, as ._x.fbx shows.
    EXPECT_EQ(names(Files::findFiles(root, "*.fbx"), root),
              (std::vector<std::string>{"__MACOSX/a/._x.fbx", "a/deep/x.fbx", "b/truck.fbx"}));
    EXPECT_EQ(names(Files::findFolders(root, "__MACOSX"), root),
              (std::vector<std::string>{"__MACOSX", "b/__MACOSX"}));
    // Direct children, and c is left out although it points to a folder, because a link does not
    // count as one.
    EXPECT_EQ(names(Files::subFolders(root), root), (std::vector<std::string>{"__MACOSX", "a", "b"}));
}

TEST(Files, DeleteRecursiveRemovesLinksWithoutFollowingThem) {
    TempDir dir;
    touch(dir / "outside" / "keep.txt");
    touch(dir / "mod" / "inner" / "f.txt");
    // The link lies two levels inside the tree to delete and leads out of it, so the check reaches
    // the recursion and not just the top folder.
    fs::create_directory_symlink(dir / "outside", dir / "mod" / "inner" / "link");
    ASSERT_TRUE(Files::deleteRecursive(dir / "mod"));
    EXPECT_FALSE(Files::exists(dir / "mod"));
    // This file survives if the link itself is removed and not what it points to.
    EXPECT_TRUE(Files::exists(dir / "outside" / "keep.txt"));
    EXPECT_TRUE(Files::deleteRecursive(dir / "mod")) << "a missing folder is already deleted";
}

TEST(Files, WildcardListingOfOneFolder) {
    TempDir dir;
    // dadoscarga3.txt differs from the pattern in case alone, and PreviewCarga1.png in both its
    // start and its ending, so neither may be listed.
    for (auto n : {"dadosCarga2.txt", "dadosCarga10.txt", "dadosCarga.txt", "dadoscarga3.txt", "PreviewCarga1.png"})
        touch(dir / n);
    // A matching file one level down and a folder whose own name matches must both stay out of the
    // listing.
    touch(dir / "sub" / "dadosCarga5.txt");
    fs::create_directory(dir / "dadosCargaFolder.txt");
    // The order goes by character and not by number: '.' is below '1' and '1' is below '2', so 10
    // is listed before 2.
    EXPECT_EQ(names(Files::listFiles(dir.path(), "dadosCarga*.txt"), dir.path()),
              (std::vector<std::string>{"dadosCarga.txt", "dadosCarga10.txt", "dadosCarga2.txt"}));

    // A pattern has to cover the whole name. A star may match nothing, as in .zip, while a
    // question mark needs exactly one character, so ac fails a?c. In aXbXc each star of a*b*c
    // takes one X. An empty pattern does not match x.
    struct Row {
        const char* name;
        const char* pattern;
        bool match;
    } rows[] = {
        {"a.zip", "*.zip", true},     {"a.ZIP", "*.zip", false},  {".zip", "*.zip", true},
        {"a.zip.txt", "*.zip", false}, {"abc", "a?c", true},       {"ac", "a?c", false},
        {"aXbXc", "a*b*c", true},      {"", "*", true},            {"x", "", false},
    };
    for (auto r : rows) EXPECT_EQ(Files::matchesWildcard(r.name, r.pattern), r.match) << r.name << " " << r.pattern;
}

TEST(Files, PathHelpers) {
    // The path is not created first, so the helpers have to work from its text.
    fs::path p = "/data/Mods/truck1/Preview.PNG";
    EXPECT_EQ(Files::folderOf(p), "/data/Mods/truck1");
    EXPECT_EQ(Files::fileName(p), "Preview.PNG");
    EXPECT_EQ(Files::stem(p), "Preview");
    // The extension keeps its dot and its case; code that compares extensions has to lower them,
    // as the next check does.
    EXPECT_EQ(Files::extension(p), ".PNG");
    EXPECT_EQ(Files::toLower(Files::extension(p)), ".png");
    EXPECT_EQ(Files::extension("/a/noext"), "");
    EXPECT_EQ(Files::join("/data", "config.dat"), "/data/config.dat");
    // The last dot decides, so one ending is removed and .tar stays.
    EXPECT_EQ(Files::stem("pack.tar.zip"), "pack.tar");
}

TEST(LineReader, SplitsLikeATextReader) {
    // A line ends at \n, \r or \r\n, and a final line end does not add an empty line: "a\n" gives
    // one line, "a\n\n" gives two. A leading byte order mark, EF BB BF, is dropped. Each invalid
    // byte becomes U+FFFD, so the two bytes after "bad" give two marks, C3 being a lead byte with
    // nothing after it.
    struct Row {
        std::string text;
        std::vector<std::string> lines;
    } rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\xEF\xBB\xBFScania\n15000", {"Scania", "15000"}},
        {"Caminh\xC3\xA3o", {"Caminh\xC3\xA3o"}},
        {"bad\xFF\xC3", {"bad\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"\n", {""}},
    };
    for (const auto& r : rows) EXPECT_EQ(LineReader::split(r.text), r.lines) << r.text;

    TempDir dir;
    // The same splitting applies to files, and the price must come back as untouched text, since
    // its separators are for the number parser to judge.
    ASSERT_TRUE(Files::writeAllText(dir / "dadosCaminhao.txt", "Volvo\r\n1.500,50\r\n"));
    EXPECT_EQ(*LineReader::readFile(dir / "dadosCaminhao.txt"), (std::vector<std::string>{"Volvo", "1.500,50"}));
    EXPECT_FALSE(LineReader::readFile(dir / "missing.txt"));
}

TEST(Files, StaleTemporariesOfKilledSavesAreRemoved) {
    TempDir dir;
    ASSERT_TRUE(Files::writeAllText(dir / "settings.json", "{}"));
    // The names that count as temporaries are a dot, the target's name, ".tmp-" and then digits up
    // to the end.
    ASSERT_TRUE(Files::writeAllText(dir / ".settings.json.tmp-123456789", "half"));
    ASSERT_TRUE(Files::writeAllText(dir / ".dinheiro.dat.tmp-7", "half"));
    // Each name breaks one part of that pattern: no leading dot, no digits, a letter after the
    // digits, no target name before ".tmp-", and again no leading dot.
    const char* kept[] = {"notes.tmp-1", ".settings.json.tmp-", ".a.tmp-12x", ".tmp-5", "settings.json.tmp-3"};
    for (const char* name : kept) ASSERT_TRUE(Files::writeAllText(dir / name, "mine"));
    // A folder and a link with the temporary name are not files this game left: neither is touched.
    ASSERT_TRUE(Files::createFolders(dir / ".Mods.tmp-1"));
    // The link's target lives in a second folder, so removing or changing it by following the link
    // would show in the check of its contents.
    TempDir outside;
    ASSERT_TRUE(Files::writeAllText(outside / "target", "outside"));
    fs::create_symlink(outside / "target", dir / ".link.tmp-2");
    ASSERT_TRUE(Files::createFolders(dir / "Mods"));
    ASSERT_TRUE(Files::writeAllText(dir / "Mods" / ".model.zip.tmp-4", "below"));

    EXPECT_EQ(Files::removeStaleTemporaries(dir.path()), 2u);
    EXPECT_FALSE(Files::exists(dir / ".settings.json.tmp-123456789"));
    EXPECT_FALSE(Files::exists(dir / ".dinheiro.dat.tmp-7"));
    EXPECT_TRUE(Files::isFile(dir / "settings.json"));
    for (const char* name : kept) EXPECT_TRUE(Files::isFile(dir / name)) << name;
    EXPECT_TRUE(Files::isFolder(dir / ".Mods.tmp-1"));
    EXPECT_TRUE(fs::is_symlink(dir / ".link.tmp-2"));
    EXPECT_EQ(*Files::readAllText(outside / "target"), "outside");
    EXPECT_TRUE(Files::isFile(dir / "Mods" / ".model.zip.tmp-4")) << "only the folder itself is cleaned";
    // A folder that does not exist has nothing to remove, so the count is zero and no error is
    // raised.
    EXPECT_EQ(Files::removeStaleTemporaries(dir / "missing"), 0u);
}

// The two failures must be told apart by their message: nothing at the path, or a folder there.
// The checks look for a fragment, so the rest of the wording is free to change.
TEST(Files, ReadFailuresSayWhy) {
    TempDir dir;
    auto missing = Files::readAllBytes(dir / "none.dat");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("does not exist"), std::string::npos) << missing.error();
    auto folder = Files::readAllText(dir.path());
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.error().find("not a file"), std::string::npos) << folder.error();
}

TEST(DataFolder, OneReadingOfTheDataDirOption) {
    struct Row {
        std::vector<std::string_view> args;
        // at is the index to look at, and taken is how many arguments the option used up, so a
        // caller can step over them: 2 for an option with a separate value, 1 for the joined form
        // or a missing value, 0 for some other argument.
        size_t at;
        size_t taken;
        std::string folder, error;
    };
    // An empty value counts as missing in both forms, and then taken is 1 even when an empty
    // argument follows. The name has to end or be followed by '=', so --data-directory and
    // --data-dirx are not this option.
    const Row rows[] = {
        {{"--data-dir", "/tmp/x"}, 0, 2, "/tmp/x", ""},
        {{"--data-dir=/srv/y"}, 0, 1, "/srv/y", ""},
        {{"--headless", "--data-dir", "a b"}, 1, 2, "a b", ""},
        {{"--data-dir"}, 0, 1, "", "--data-dir needs a folder"},
        {{"--data-dir", ""}, 0, 1, "", "--data-dir needs a folder"},
        {{"--data-dir="}, 0, 1, "", "--data-dir needs a folder"},
        {{"--data-directory=/x"}, 0, 0, "", ""},
        {{"--data-dirx"}, 0, 0, "", ""},
        {{"--headless"}, 0, 0, "", ""},
        {{}, 0, 0, "", ""},
    };
    for (const Row& row : rows) {
        auto found = DataFolder::readArgument(row.args, row.at);
        // The last row has at equal to the number of arguments. readArgument has to accept that,
        // but indexing for the label must not happen.
        const std::string what = row.args.empty() ? "(none)" : std::string(row.args[row.at]);
        EXPECT_EQ(found.taken, row.taken) << what;
        EXPECT_EQ(found.folder, row.folder) << what;
        EXPECT_EQ(found.error, row.error) << what;
    }
}

TEST(DataFolder, XdgDefaultAndCommandLine) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // oldXdg serves to tell a variable that was unset from one that was empty.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/xdg/data/truckgame"));
    // A relative value must be ignored, which leaves the usual place under .local/share as an
    // absolute path.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(DataFolder::defaultRoot().filename(), "truckgame");
    EXPECT_TRUE(DataFolder::defaultRoot().is_absolute());
    EXPECT_NE(DataFolder::defaultRoot().string().find(".local/share/truckgame"), std::string::npos);
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");

    const char* a[] = {"game", "--headless", "--data-dir", "/tmp/portable"};
    EXPECT_EQ(DataFolder::fromArguments(4, a), fs::path("/tmp/portable"));
    const char* b[] = {"game", "--data-dir=/srv/x"};
    EXPECT_EQ(DataFolder::fromArguments(2, b), fs::path("/srv/x"));

    TempDir dir;
    // Neither nested nor data exists yet, so ensureExists has to create both levels.
    DataFolder folder(dir / "nested" / "data");
    EXPECT_TRUE(folder.ensureExists());
    EXPECT_TRUE(Files::isFolder(folder.root()));
    EXPECT_EQ(folder.file("config.dat"), (dir / "nested" / "data" / "config.dat").string());
}
