/*
 * Tests a checker of include lines against a table of allowed edges between source areas, on three
 * levels. The table parser runs on markdown strings, the per-file check runs on text held in
 * memory, and the built executable runs as a child process on a small tree written to a temporary
 * folder. One markdown document serves the in-memory cases and the tree, so both follow the same
 * rules. The in-memory tests compare whole messages, while the process tests look at the exit code
 * and, in two of them, the exact output.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/TestWorld.h"
#include "tools/layercheck/LayerCheck.h"
#include "tools/layercheck/LayerTable.h"

// POSIX leaves it to the program to declare this; it is handed to posix_spawn so that the child
// gets the test's own environment.
extern char** environ;

using namespace layercheck;

namespace {

namespace fs = std::filesystem;

// Prose and another fenced block around the table, as in the project's architecture document.
const char* const kDocument = R"(# Architecture
Some prose, and a block that is not the table:
```cpp
engine/core -> game/a
```
```layers
# comment line
engine/core ->
engine/ui -> engine/core   # a comment after the edges
engine/ui/detail -> engine/core, engine/ui
game/a -> engine, game/b
game/b -> engine/core, tools/gen
tools -> engine, tools
```
)";

// A failed parse is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function
// that returns a value. The caller then goes on with an empty table, so further failures may
// follow from the first.
LayerTable documentTable() {
    std::string error;
    auto table = LayerTable::parse(kDocument, &error);
    EXPECT_TRUE(table) << error;
    return table.value_or(LayerTable{});
}

struct IncludeCase {
    // Relative to the source root; the folder part decides which area the include comes from.
    const char* file;
    const char* line;
    const char* violation;  // "" when the include is allowed
};

const IncludeCase kIncludeCases[] = {
    {"engine/ui/Text.cpp", "#include \"engine/core/Scene.h\"", ""},
    {"engine/core/Scene.cpp", "#include \"engine/core/Other.h\"", ""},
    {"engine/core/Scene.cpp", "#include \"engine/ui/Text.h\"",
     "engine/core/Scene.cpp:3: engine/core -> engine/ui is not an allowed edge (includes \"engine/ui/Text.h\")"},
    // A file belongs to the longest area holding it, and so does an included header.
    {"engine/ui/detail/Glyphs.cpp", "#include \"engine/ui/Text.h\"", ""},
    {"engine/ui/Text.cpp", "#include \"engine/ui/detail/Glyphs.h\"",
     "engine/ui/Text.cpp:3: engine/ui -> engine/ui/detail is not an allowed edge (includes \"engine/ui/detail/Glyphs.h\")"},
    // A top folder as target allows every area under it; an area as target allows only itself.
    {"game/a/X.cpp", "#include \"engine/ui/detail/Glyphs.h\"", ""},
    {"game/b/Y.cpp", "#include \"engine/ui/Text.h\"",
     "game/b/Y.cpp:3: game/b -> engine/ui is not an allowed edge (includes \"engine/ui/Text.h\")"},
    // A folder inside an area as target allows only that folder.
    {"game/b/Y.cpp", "#include \"tools/gen/Gen.h\"", ""},
    {"game/b/Y.cpp", "#include \"tools/other/Other.h\"",
     "game/b/Y.cpp:3: game/b -> tools is not an allowed edge (includes \"tools/other/Other.h\")"},
    {"game/a/X.cpp", "#include \"game/b/Y.h\"", ""},
    {"game/b/Y.cpp", "#include \"game/a/X.h\"",
     "game/b/Y.cpp:3: game/b -> game/a is not an allowed edge (includes \"game/a/X.h\")"},
    {"game/a/X.cpp", "  #  include   \"tools/gen/Gen.h\"  // spaced out",
     "game/a/X.cpp:3: game/a -> tools is not an allowed edge (includes \"tools/gen/Gen.h\")"},
    // Angle brackets find project headers through the same include path.
    {"game/a/X.cpp", "#include <tools/gen/Gen.h>",
     "game/a/X.cpp:3: game/a -> tools is not an allowed edge (includes \"tools/gen/Gen.h\")"},
    {"game/a/X.cpp", "#include <vector>", ""},
    {"game/a/X.cpp", "#include <gtest/gtest.h>", ""},
    {"engine/core/Scene.cpp", "// #include \"game/a/X.h\"", ""},
    {"game/a/X.cpp", "#include \"Local.h\"",
     "game/a/X.cpp:3: includes \"Local.h\", which lies in no area of the layer table"},
    {"engine/core/Scene.cpp", "#include \"engine/../game/a/X.h\"",
     "engine/core/Scene.cpp:3: includes \"engine/../game/a/X.h\": includes are root-relative, without . or .."},
    {"engine/vehicle/Wheel.cpp", "#include \"engine/core/Scene.h\"",
     "engine/vehicle/Wheel.cpp: lies in no area of the layer table"},
};

TEST(LayerCheck, ChecksEachIncludeAgainstTheTable) {
    const LayerTable table = documentTable();
    const LayerCheck check(table);
    for (const auto& c : kIncludeCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        const auto found = check.checkFile(c.file, std::string("// first line\n\n") + c.line + "\n");
        if (*c.violation == '\0') {
            // The streamed part is evaluated only when the expectation fails, which is when the
            // list has a front element.
            EXPECT_TRUE(found.empty()) << found.front().text();
        } else {
            // ASSERT, because front() on an empty list is undefined; a wrong count therefore ends
            // the test and the later cases do not run.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found.front().text(), c.violation);
        }
    }
}

TEST(LayerTable, RejectsMalformedTables) {
    const struct {
        const char* markdown;
        const char* error;
    } cases[] = {
        {"# No table\n", "no closed ```layers block"},
        {"```layers\nengine/core ->\n", "no closed ```layers block"},
        {"```layers\nengine/core ->\nengine/ui engine/core\n```\n", "line 3: expected 'area -> area, area, ...'"},
        {"```layers\n -> engine/core\n```\n", "line 2: expected 'area -> area, area, ...'"},
        {"```layers\nengine/core ->\nengine/core -> engine/ui\n```\n", "line 3: engine/core has a second line"},
        {"```layers\nengine/core ->\ngame/a -> engin\n```\n", "line 3: 'engin' names no area of the table"},
        {"```layers\nengine/core ->\ngame/a -> engine/core,, engine/ui\n```\n", "line 3: '' names no area of the table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markdown);
        // Fresh for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(LayerTable::parse(c.markdown, &error));
        EXPECT_EQ(error, c.error);
    }
}

struct LayercheckRun {
    // Stays -1 when the child cannot be started or does not exit normally, which matches none of
    // the codes 0, 1 and 2 the tests expect.
    int exitCode = -1;
    std::string output;
};

// Runs the layercheck executable on `root`, its output going to a file beside the tree.
LayercheckRun runLayercheck(const fs::path& root, const fs::path& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected, so anything the child writes to standard error stays out of
    // the compared output. O_TRUNC drops the text of an earlier run.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv needs writable char pointers, so both strings are local copies that must live until the
    // spawn call returns.
    std::string program = LAYERCHECK_EXE, rootArg = root.string();
    char* argv[] = {program.data(), rootArg.data(), nullptr};
    pid_t pid = -1;
    LayercheckRun run;
    // posix_spawn returns an error number directly, with 0 for success.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        // Waiting comes before the file is read below, otherwise the output could still be
        // incomplete.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// A tiny source tree with the document's table, whose includes all keep to it. Files outside the table's top
// folders and files that are not C++ are not read, whatever they hold.
class LayerTree : public ::testing::Test {
protected:
    // Five of these files count as read: Scene.h, Scene.cpp, Text.h, X.cpp and Y.h. The notes and
    // the build file hold an include of game/a that engine/core may not have, so reading them as
    // sources would show up in the count.
    void SetUp() override {
        write("docs/architecture.md", kDocument);
        write("engine/core/Scene.h", "#pragma once\n");
        write("engine/core/Scene.cpp", "#include \"engine/core/Scene.h\"\n\n#include <string>\n");
        write("engine/ui/Text.h", "#pragma once\n#include \"engine/core/Scene.h\"\n");
        write("game/a/X.cpp", "#include \"engine/ui/Text.h\"\n#include \"game/b/Y.h\"\n");
        write("game/b/Y.h", "#pragma once\n#include \"engine/core/Scene.h\"\n");
        write("engine/core/notes.txt", "#include \"game/a/X.h\"\n");
        write("build/engine/Bad.cpp", "#include \"game/a/X.h\"\n");
    }

    // Replaces a file that already exists, which lets a test overwrite what SetUp wrote.
    void write(const std::string& relative, const std::string& text) {
        const fs::path file = root() / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the executable starts.
        std::ofstream(file, std::ios::binary) << text;
    }

    // A subfolder, so that the output file in dir_ lies outside the tree being checked.
    fs::path root() const { return dir_ / "src"; }
    LayercheckRun check() const { return runLayercheck(root(), dir_ / "layercheck.out"); }

private:
    // gtest builds a new fixture for each test, so a file planted by one test does not reach the
    // next.
    testing_support::TempDir dir_;
};

TEST_F(LayerTree, CleanTreePasses) {
    const LayercheckRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "layercheck: 5 files read, 0 against the table\n");
}

TEST_F(LayerTree, PlantedIncludeFailsNamingFileLineAndEdge) {
    // Overwrites a file instead of adding one, so the summary still says 5 files.
    write("engine/core/Scene.cpp", "#include \"engine/core/Scene.h\"\n\n#include \"game/a/X.h\"\n");
    const LayercheckRun run = check();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "engine/core/Scene.cpp:3: engine/core -> game/a is not an allowed edge (includes \"game/a/X.h\")\n"
              "layercheck: 5 files read, 1 against the table\n");
}

TEST_F(LayerTree, BrokenTableFailsWithoutReadingTheTree) {
    // game/z has no line of its own in this table. Exit code 2 keeps an unusable table apart from
    // code 1, a tree with forbidden includes.
    write("docs/architecture.md", "```layers\nengine/core -> game/z\n```\n");
    EXPECT_EQ(check().exitCode, 2);
}

}  // namespace
