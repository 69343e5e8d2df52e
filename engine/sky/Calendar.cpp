/*
 * Steps and validates dates by the Gregorian leap year rule.
 */
#include "engine/sky/Calendar.h"

#include <algorithm>

namespace engine {

bool Calendar::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Calendar::daysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Clamping first means an invalid date moves on from its nearest valid one: 31 April becomes 30
// April, then 1 May.
Date Calendar::nextDay(Date d) {
    d = clamp(d);
    if (++d.day <= daysInMonth(d.month, d.year)) return d;
    d.day = 1;
    if (++d.month <= 12) return d;
    d.month = 1;
    ++d.year;
    return d;
}

// The month is fixed first because the day's limit depends on it.
Date Calendar::clamp(Date d) {
    d.month = std::clamp(d.month, 1, 12);
    d.day = std::clamp(d.day, 1, daysInMonth(d.month, d.year));
    return d;
}

}  // namespace engine
