#pragma once
// The Gregorian calendar the weather system's date follows.

namespace engine {

struct Date {
    int day = 1;
    int month = 1;  // 1..12
    int year = 2025;
    constexpr bool operator==(const Date&) const = default;
};

class Calendar {
public:
    static bool isLeapYear(int year);
    // 28 to 31; 0 for a month outside 1..12.
    static int daysInMonth(int month, int year);
    static Date nextDay(Date date);
    // The date made valid: month into 1..12, day into its month.
    static Date clamp(Date date);
};

}  // namespace engine
