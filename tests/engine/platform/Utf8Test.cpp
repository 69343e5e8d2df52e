/*
 * Feeds hand-written byte sequences to the Utf8 helpers. The table test holds sanitize, isValid
 * and length to one shared idea of a bad byte, and the editing test checks that cutting and
 * shortening go by whole characters, however many bytes each takes.
 */
#include "engine/platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
}

TEST(Utf8, InvalidBytesAreReplacedOneByOne) {
    struct Row {
        std::string text, sanitized;
    };
    const Row rows[] = {
        {"Jo\xC3\xA3o", "Jo\xC3\xA3o"},
        {"\xF0\x9F\x9A\x9A truck", "\xF0\x9F\x9A\x9A truck"},
        {"a\xFF" "b", "a" + bad + "b"},
        {"\xC0\xAF", bad + bad},                  // overlong '/'
        {"\xED\xA0\x80", bad + bad + bad},        // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // above U+10FFFF
        {"cut \xE2\x82", "cut " + bad + bad},
        {"\x80", bad},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Utf8::sanitize(row.text), row.sanitized) << row.text;
        // The expected validity comes from the table itself: a text is valid exactly when
        // sanitizing it changes nothing.
        EXPECT_EQ(Utf8::isValid(row.text), row.text == row.sanitized) << row.text;
        EXPECT_EQ(Utf8::length(row.text), Utf8::length(row.sanitized)) << "each bad byte counts as the mark it becomes";
    }
}

TEST(Utf8, EditingByCharacters) {
    // The literal is split before the b, a hex digit that the \x9A escape would otherwise take in.
    // The text has 1 + 2 + 4 + 1 = 8 bytes but 4 characters.
    const std::string text = "a\xC3\xA3\xF0\x9F\x9A\x9A" "b";
    EXPECT_EQ(Utf8::length(text), 4u);
    EXPECT_EQ(Utf8::prefix(text, 2), "a\xC3\xA3");
    EXPECT_EQ(Utf8::prefix(text, 3), "a\xC3\xA3\xF0\x9F\x9A\x9A");
    EXPECT_EQ(Utf8::prefix(text, 10), text);
    std::string edited = text;
    Utf8::popBack(edited);
    EXPECT_EQ(edited, "a\xC3\xA3\xF0\x9F\x9A\x9A");
    Utf8::popBack(edited);
    EXPECT_EQ(edited, "a\xC3\xA3");
    Utf8::popBack(edited);
    EXPECT_EQ(edited, "a");
    std::string broken = "a\xE2\x82";
    Utf8::popBack(broken);
    EXPECT_EQ(broken, "a\xE2") << "a broken byte goes alone";
    std::string empty;
    Utf8::popBack(empty);
    EXPECT_EQ(empty, "");
}
