/*
 * Two small functions return either a success or an error depending on a flag, and the tests read
 * both outcomes through the same Result interface. A last test moves a value that can't be copied
 * in and out.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::fail;
using engine::Result;

namespace {
Result<std::string> named(bool ok) {
    if (!ok) return fail("no name");
    return std::string("Carla");
}
Result<void> done(bool ok) {
    if (!ok) return fail("not done");
    // Empty braces build a Result<void> that means success, as there is no value to give.
    return {};
}
}  // namespace

TEST(Result, ValueOrErrorTextAtTheCallSite) {
    auto good = named(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, "Carla");
    EXPECT_EQ(good->size(), 5u);
    // Asking a success for its error is allowed and gives an empty text.
    EXPECT_EQ(good.error(), "");

    // A string value and an error text never mix up.
    auto bad = named(false);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(), "no name");
    EXPECT_EQ(bad.valueOr("?"), "?");

    EXPECT_TRUE(done(true));
    EXPECT_EQ(done(false).error(), "not done");
    EXPECT_FALSE(done(false).ok());
}

TEST(Result, HoldsMoveOnlyValues) {
    Result<std::unique_ptr<int>> r = std::make_unique<int>(7);
    ASSERT_TRUE(r);
    // Dereferencing gives access to the stored pointer itself, so the move takes ownership out of
    // the result.
    std::unique_ptr<int> taken = std::move(*r);
    EXPECT_EQ(*taken, 7);
}
