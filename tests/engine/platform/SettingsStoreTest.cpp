#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Files.h"
#include "engine/platform/SettingsStore.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TempDir;

namespace {
// Quiet console, as in the headless world, for the tests of this module that use no world.
const bool quietLog = (Log::setConsoleEnabled(std::getenv("TRUCKGAME_TEST_LOG") != nullptr), true);
}  // namespace

TEST(SettingsStore, RoundTripsEachTypeThroughTheFile) {
    TempDir dir;
    auto file = SettingsStore::fileIn(dir.path());
    {
        SettingsStore s(file);
        s.setInt("ProfileCreate", 1);
        s.setInt("Nivel", 0);
        s.setFloat("RenderScalee", 0.75f);
        s.setFloat("whole", 3.0f);
        s.setString("NameProfile", "Jo\xC3\xA3o");
        s.setString("MipMap Texturee", "");
        ASSERT_TRUE(s.save());
    }
    SettingsStore s(file);
    EXPECT_EQ(s.getInt("ProfileCreate"), 1);
    EXPECT_EQ(s.getFloat("RenderScalee"), 0.75f);
    EXPECT_EQ(s.getFloat("whole", -1), 3.0f) << "a whole float stays a float";
    EXPECT_EQ(s.getString("NameProfile"), "Jo\xC3\xA3o");
    EXPECT_TRUE(s.hasKey("MipMap Texturee"));
    EXPECT_TRUE(s.hasKey("Nivel")) << "a stored zero is not an absent key";
}

TEST(SettingsStore, AbsentKeysAndOtherTypesGiveDefaults) {
    TempDir dir;
    SettingsStore s(dir / "settings.json");
    EXPECT_FALSE(s.hasKey("Language"));
    EXPECT_EQ(s.getInt("Language", 7), 7);
    s.setFloat("x", 1.5f);
    EXPECT_EQ(s.getInt("x", -1), -1);
    EXPECT_EQ(s.getString("x", "d"), "d");
    s.setInt("x", 2);  // another type replaces the value
    EXPECT_EQ(s.getFloat("x", -1), -1);
    EXPECT_EQ(s.getInt("x"), 2);
    s.deleteKey("x");
    EXPECT_FALSE(s.hasKey("x"));
    s.setString("a", "1");
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("a"));
    ASSERT_TRUE(s.save());
    EXPECT_FALSE(SettingsStore(dir / "settings.json").hasKey("a"));
}

TEST(SettingsStore, DamagedFileIsLoggedAndReplacedByAnEmptyStore) {
    TempDir dir;
    auto file = dir / "settings.json";
    using namespace std::string_literals;
    // A number beyond even a double does not parse: the whole file is damaged.
    for (const std::string& damaged :
         {"{\"Nivel\": 3"s, "[1,2]"s, "\x00\xff garbage"s, ""s, "{\"Nivel\": 3, \"x\": 1e400}"s}) {
        ASSERT_TRUE(Files::writeAllText(file, damaged));
        LogCapture log;
        SettingsStore s(file);
        EXPECT_FALSE(s.hasKey("Nivel"));
        EXPECT_TRUE(log.contains("damaged")) << damaged;
        s.setInt("Nivel", 1);
        ASSERT_TRUE(s.save());
        EXPECT_EQ(SettingsStore(file).getInt("Nivel"), 1);
    }
}

// A damaged value, or a number that does not fit the type it would be read as, is absent; the other keys of
// the file still load.
TEST(SettingsStore, DamagedOrUnfittingValuesAreAbsent) {
    TempDir dir;
    auto file = dir / "settings.json";
    const char* damaged[] = {
        "1e39",                  // beyond the float range: would read as infinity
        "-1e39",
        "4294967296",            // beyond a 32-bit int
        "-2147483649",
        "18446744073709551615",  // an unsigned 64-bit number
        "true",
        "null",
        "[1]",
        "{\"a\":1}",
    };
    for (const char* value : damaged) {
        ASSERT_TRUE(Files::writeAllText(file, std::string("{\"Nivel\": 3, \"x\": ") + value + "}"));
        SettingsStore s(file);
        EXPECT_FALSE(s.hasKey("x")) << value;
        EXPECT_EQ(s.getFloat("x", -1.0f), -1.0f) << value;
        EXPECT_EQ(s.getInt("x", -1), -1) << value;
        EXPECT_EQ(s.getInt("Nivel"), 3) << value;
    }
    ASSERT_TRUE(Files::writeAllText(file, "{\"big\": 3.4e38, \"low\": -2147483648, \"high\": 2147483647}"));
    SettingsStore s(file);
    EXPECT_EQ(s.getFloat("big"), 3.4e38f) << "the largest floats still fit";
    EXPECT_EQ(s.getInt("low"), -2147483647 - 1);
    EXPECT_EQ(s.getInt("high"), 2147483647);
}

TEST(SettingsStore, SaveThatCannotWriteSaysWhy) {
    TempDir dir;
    // The store's file path is a folder: nothing can be renamed over it.
    auto file = dir / "settings.json";
    ASSERT_TRUE(Files::createFolders(file));
    SettingsStore s(file);
    s.setInt("Nivel", 2);
    LogCapture log;
    auto saved = s.save();
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    EXPECT_TRUE(log.lines().empty()) << "the caller decides what to log";
    EXPECT_TRUE(Files::removeStaleTemporaries(dir.path()) == 0) << "the failed save left a temporary file";
}
