/*
 * Checks loading models and pictures by name from a content folder, and the search for that
 * folder. Tests fill a temporary folder with written models, encoded pictures or plain text, load
 * a list of names, then compare the reports with what the library hands out. The reports come back
 * in the order of the request, models before pictures, so they are compared by index.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "engine/assets/ContentFolder.h"
#include "engine/assets/ContentLibrary.h"
#include "engine/image/Picture.h"
#include "engine/image/Texture.h"
#include "tests/common/TestWorld.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A content folder in a temporary folder, filled file by file.
struct Folder {
    testing_support::TempDir dir;

    // Makes the parent folders but not the file itself, so the writers below can open the returned
    // path at once.
    fs::path file(const std::string& relative) {
        fs::create_directories((dir.path() / relative).parent_path());
        return dir.path() / relative;
    }
    // The path comes from the library's own naming function, so the written file lies where load
    // will look for it.
    void model(const std::string& name) {
        ASSERT_TRUE(fbxgen::writeModel(fbxgen::trailerModel(), file(ContentLibrary::modelFile(name))));
    }
    void picture(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(size_t(width * height * 4), 200);
        // If the encoding fails, a file without bytes is written, and the failure shows up later
        // in the library's report.
        auto bytes = encodePng(rgba.data(), width, height).valueOr({});
        std::ofstream(file(ContentLibrary::pictureFile(name)), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void text(const std::string& relative, const std::string& content) { std::ofstream(file(relative)) << content; }
};

bool hasNode(const ModelData& data, const std::string& name) {
    // Looks through the flat node list, so the node's place in the hierarchy does not matter.
    for (const auto& n : data.nodes)
        if (n.name == name) return true;
    return false;
}

}  // namespace

TEST(ContentLibrary, LoadsModelsAndPicturesByNameOnOneOrManyThreads) {
    Folder f;
    f.model("Carreta");
    f.model("Reboque");
    f.picture("flag", 12, 8);
    f.picture("dot", 4, 4);
    // Reports and contents must be the same for each thread count, and so must the order of the
    // reports, whichever file finishes first. A new library each round keeps earlier results from
    // hiding a failed load.
    for (int threads : {1, 3, 0}) {
        ContentLibrary library(f.dir.path());
        auto reports = library.load({"Carreta", "Reboque"}, {"flag", "dot"}, threads);
        ASSERT_EQ(reports.size(), 4u) << threads;
        const char* files[] = {"models/Carreta.fbx", "models/Reboque.fbx", "pictures/flag.png", "pictures/dot.png"};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(reports[i].file, files[i]) << threads;
            EXPECT_TRUE(reports[i].ok) << files[i] << ": " << reports[i].error;
        }
        ASSERT_TRUE(library.model("Carreta") && library.model("Reboque"));
        EXPECT_TRUE(hasNode(*library.model("Carreta"), "AttachmentPoint"));
        auto flag = library.picture("flag");
        ASSERT_TRUE(flag && flag->texture());
        EXPECT_EQ(flag->texture()->width(), 12);
        EXPECT_EQ(flag->texture()->height(), 8);
        EXPECT_EQ(flag->name(), "flag");
        // Models and pictures are kept apart: a name loaded as one is not found as the other.
        EXPECT_FALSE(library.model("flag"));
        EXPECT_FALSE(library.picture("Carreta"));
    }
}

TEST(ContentLibrary, ReportsEachMissingOrBrokenFileAndLoadsTheRest) {
    Folder f;
    f.model("Bom");
    f.picture("bom", 2, 2);
    f.text("models/Vazio.fbx", "");
    f.text("models/Quebrado.fbx", "not a model at all");
    f.text("pictures/quebrado.png", "not a picture");
    // A folder that bears a picture's file name exists on disk but must be reported as no such
    // file.
    fs::create_directories(f.dir.path() / "pictures/pasta.png");
    ContentLibrary library(f.dir.path());
    auto reports = library.load({"Bom", "Falta", "Vazio", "Quebrado"}, {"bom", "falta", "quebrado", "pasta"});
    struct Row {
        const char* file;
        bool ok;
        const char* error;  // part of the report's error
    } rows[] = {
        {"models/Bom.fbx", true, ""},
        {"models/Falta.fbx", false, "no such file"},
        {"models/Vazio.fbx", false, "empty file"},
        {"models/Quebrado.fbx", false, ""},
        {"pictures/bom.png", true, ""},
        {"pictures/falta.png", false, "no such file"},
        {"pictures/quebrado.png", false, ""},
        {"pictures/pasta.png", false, "no such file"},
    };
    ASSERT_EQ(reports.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(reports[i].file, rows[i].file);
        EXPECT_EQ(reports[i].ok, rows[i].ok) << rows[i].file;
        // An error text is present exactly when the load failed.
        EXPECT_EQ(reports[i].error.empty(), rows[i].ok) << rows[i].file << ": " << reports[i].error;
        EXPECT_NE(reports[i].error.find(rows[i].error), std::string::npos) << reports[i].error;
    }
    EXPECT_TRUE(library.model("Bom"));
    EXPECT_TRUE(library.picture("bom"));
    for (const char* name : {"Falta", "Vazio", "Quebrado"}) EXPECT_FALSE(library.model(name)) << name;
    for (const char* name : {"falta", "quebrado", "pasta"}) EXPECT_FALSE(library.picture(name)) << name;
}

TEST(ContentLibrary, AFileGoneAtALaterLoadKeepsWhatWasRead) {
    Folder f;
    f.model("Carreta");
    ContentLibrary library(f.dir.path());
    ASSERT_TRUE(library.load({"Carreta"}, {})[0].ok);
    fs::remove(f.dir.path() / "models/Carreta.fbx");
    // The second load reports the failure, yet the model read by the first one stays available
    // from the same library.
    EXPECT_FALSE(library.load({"Carreta"}, {})[0].ok);
    EXPECT_TRUE(library.model("Carreta"));
}

TEST(ContentFolder, TheVariableComesFirstThenBesideTheExecutableThenTheInstallPlace) {
    Folder f;
    const auto exe = ContentFolder::executableFolder();
    ASSERT_FALSE(exe.empty());
    // For an executable in /opt/game/bin these are /opt/game/bin/content and
    // /opt/game/share/contenttest/content, in that order.
    const std::vector<fs::path> beside = {exe / "content", exe.parent_path() / "share" / "contenttest" / "content"};

    ::unsetenv("CONTENT_FOLDER_TEST");
    EXPECT_EQ(ContentFolder::candidates("CONTENT_FOLDER_TEST", "contenttest"), beside);
    // Holds only while neither of the two folders exists near the test executable, hence the
    // application name made up for this test.
    EXPECT_FALSE(ContentFolder::locate("CONTENT_FOLDER_TEST", "contenttest"));

    ::setenv("CONTENT_FOLDER_TEST", "", 1);
    EXPECT_EQ(ContentFolder::candidates("CONTENT_FOLDER_TEST", "contenttest"), beside);

    ::setenv("CONTENT_FOLDER_TEST", f.dir.path().c_str(), 1);
    auto withVariable = ContentFolder::candidates("CONTENT_FOLDER_TEST", "contenttest");
    // The variable's folder is put in front of the other two and does not replace them.
    ASSERT_EQ(withVariable.size(), 3u);
    EXPECT_EQ(withVariable[0], f.dir.path());
    EXPECT_EQ(ContentFolder::locate("CONTENT_FOLDER_TEST", "contenttest"), f.dir.path());

    // A variable naming no folder is passed over.
    ::setenv("CONTENT_FOLDER_TEST", (f.dir.path() / "nothing").c_str(), 1);
    // The search goes on to the folders near the executable, and as those do not exist either,
    // nothing is found.
    EXPECT_FALSE(ContentFolder::locate("CONTENT_FOLDER_TEST", "contenttest"));
    ::unsetenv("CONTENT_FOLDER_TEST");
}
