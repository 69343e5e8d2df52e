/*
 * Checks the text that describeException makes of an exception: the type's name, the message if it
 * has one, then a stack trace. Each case is a function that throws; caught turns the exception
 * into text and traceLines counts the frames in it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ExceptionText.h"
#include "engine/core/TracedError.h"

namespace {

struct Custom {};

std::string caught(void (*thrower)()) {
    try {
        thrower();
    } catch (...) {
        // current_exception must be called inside the handler; outside it there is no exception
        // being handled and it returns null.
        return engine::describeException(std::current_exception());
    }
    return {};
}

int traceLines(const std::string& text) {
    int n = 0;
    for (size_t at = text.find("\n  at "); at != std::string::npos; at = text.find("\n  at ", at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ExceptionText, GivesTheDemangledTypeTheMessageAndATrace) {
    const struct {
        const char* what;
        void (*thrower)();
        const char* head;
    } rows[] = {
        {"a standard error", [] { throw std::out_of_range("index 9"); }, "std::out_of_range: index 9\n"},
        {"a traced error", [] { throw engine::TracedError("no wheel"); }, "engine::TracedError: no wheel\n"},
        {"not an exception class", [] { throw Custom{}; }, "(anonymous namespace)::Custom\n"},
        {"a number", [] { throw 7; }, "int\n"},
    };
    for (const auto& row : rows) {
        const std::string text = caught(row.thrower);
        // rfind limited to position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind(row.head, 0), 0u) << row.what << ": " << text;
        EXPECT_GT(traceLines(text), 0) << row.what << ": glibc gives a backtrace";
    }
}

TEST(ExceptionText, ATracedErrorKeepsTheTraceOfWhereItWasMade) {
    const engine::TracedError made("x");
    // traceLines counts frames that follow a newline, so one is put in front for the trace's first
    // line to count too.
    EXPECT_GT(traceLines("\n" + made.trace()), 1);
    EXPECT_EQ(engine::describeException(nullptr), "no exception");
}
