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
    for (const std::string& damaged : {"{\"Nivel\": 3"s, "[1,2]"s, "\x00\xff garbage"s, ""s}) {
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
