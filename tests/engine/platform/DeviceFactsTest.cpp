/*
 * Checks that host figures are plausible, that a headless engine has no video memory, and that
 * repeated lookups share one object.
 */
#include "engine/platform/DeviceFacts.h"

#include <gtest/gtest.h>

TEST(DeviceFacts, ReportsMemoryAndProcessorsAndNoVideoMemoryHeadless) {
    EXPECT_GT(engine::DeviceFacts::systemMemoryMB(), 0);
    EXPECT_GE(engine::DeviceFacts::processorCount(), 1);
    engine::Engine engine;
    EXPECT_EQ(engine::DeviceFacts::of(engine).videoMemoryMB, 0);
    EXPECT_EQ(&engine::DeviceFacts::of(engine), &engine::DeviceFacts::of(engine));
}
