/*
 * Checks the calendar's arithmetic: stepping a day over month, year and leap-day ends, and pulling
 * impossible dates back to valid ones.
 */
#include "engine/sky/Calendar.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Calendar, NextDayCrossesMonthAndYearEndsWithLeapYears) {
    // 1900 divides by 100 but not by 400, so its February ends on the 28th; 2000 divides by 400
    // and keeps the 29th.
    struct Row {
        Date from, to;
    } rows[] = {
        {{28, 2, 2024}, {29, 2, 2024}}, {{29, 2, 2024}, {1, 3, 2024}}, {{28, 2, 2023}, {1, 3, 2023}},
        {{28, 2, 1900}, {1, 3, 1900}},  {{28, 2, 2000}, {29, 2, 2000}}, {{31, 12, 2025}, {1, 1, 2026}},
        {{30, 4, 2025}, {1, 5, 2025}},  {{31, 1, 2025}, {1, 2, 2025}},  {{30, 6, 2025}, {1, 7, 2025}},
        {{15, 8, 2025}, {16, 8, 2025}},
    };
    for (const Row& r : rows) {
        Date next = Calendar::nextDay(r.from);
        EXPECT_EQ(next, r.to) << r.from.day << "/" << r.from.month << "/" << r.from.year << " gave " << next.day << "/"
                              << next.month << "/" << next.year;
    }
}

TEST(Calendar, ClampMakesAnyDateValid) {
    EXPECT_EQ(Calendar::clamp({31, 2, 2023}), (Date{28, 2, 2023}));
    EXPECT_EQ(Calendar::clamp({30, 2, 2024}), (Date{29, 2, 2024}));
    // Day and month are held separately: day 0 rises to 1, month 13 falls to 12.
    EXPECT_EQ(Calendar::clamp({0, 13, 2025}), (Date{1, 12, 2025}));
    // A month outside the year has no days, so the answer is 0.
    EXPECT_EQ(Calendar::daysInMonth(0, 2025), 0);
}
