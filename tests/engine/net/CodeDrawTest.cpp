#include "engine/net/client/CodeDraw.h"

#include <gtest/gtest.h>

#include <vector>

using engine::net::CodeDraw;

TEST(CodeDraw, StaysInItsRangeWithNoVisibleBias) {
    // Ten buckets of a six-digit range: each should hold a tenth of the draws within a few standard errors.
    const int draws = 20000;
    std::vector<int> buckets(10);
    for (int i = 0; i < draws; ++i) {
        uint32_t v = CodeDraw::between(100000, 999999);
        ASSERT_GE(v, 100000u);
        ASSERT_LE(v, 999999u);
        ++buckets[(v - 100000) / 90000];
    }
    for (int b : buckets) EXPECT_NEAR(b, draws / 10, 300);
}

TEST(CodeDraw, DrawsPastTheLastWholeMultipleAreDrawnAgain) {
    // A range of 3 over 32 bits: 0xffffffff is past the last multiple of 3 and must be thrown away.
    std::vector<engine::Bytes> script{{0xff, 0xff, 0xff, 0xff}, {4, 0, 0, 0}};
    size_t at = 0;
    auto source = [&](size_t) { return script[at++]; };
    EXPECT_EQ(CodeDraw::between(10, 12, source), 11u);
    EXPECT_EQ(at, 2u);
}
