/*
 * Checks the command line parser in two ways: a table compares the exact error text for accepted
 * and refused lines, then single lines are parsed again to check the values they give.
 */
#include "apps/game/GameOptions.h"

#include <gtest/gtest.h>

TEST(GameOptions, CommandLinesAndTheirErrors) {
    struct Row {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // Besides plain mistakes, the rows cover values that number parsers commonly accept in full or
    // in part: "inf", "nan", and "2s", where a number is followed by other text.
    const Row rows[] = {
        {{}, ""},
        {{"--headless", "--seconds", "2.5", "--data-dir", "/tmp/x"}, ""},
        {{"--screenshot", "a.png", "--seconds", "1", "--size", "640x360"}, ""},
        {{"--screenshot", "a.png"}, "--screenshot needs --seconds"},
        {{"--headless", "--screenshot", "a.png", "--seconds", "1"}, "--screenshot needs a window (not --headless)"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds"},
        {{"--seconds", "2s"}, "--seconds needs a number of seconds"},
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--data-dir=/tmp/y", "--headless"}, ""},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
    };
    for (const Row& row : rows) {
        GameOptions o = GameOptions::parse(row.args);
        // The first argument is printed to help find the failing row; the empty line has none.
        EXPECT_EQ(o.error, row.error) << (row.args.empty() ? "" : row.args.front());
    }
    // The folder is checked in both spellings, and the joined one must not swallow the option
    // after it.
    GameOptions o = GameOptions::parse({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(GameOptions::parse({"--data-dir=/tmp/y", "--headless"}).dataDir, "/tmp/y");
    EXPECT_TRUE(GameOptions::parse({"--data-dir=/tmp/y", "--headless"}).headless);
}
