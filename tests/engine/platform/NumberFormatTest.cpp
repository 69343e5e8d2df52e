/*
 * Checks how numbers become text and are read back under the pt-BR and en-US cultures, and how a
 * culture is chosen. Rounding is the delicate part: fixed and currency round the exact stored
 * value with halves going away from zero, while whole sends halves to the even neighbour. Besides
 * tables of expected text, fixed is compared with a separate reference over 20000 seeded random
 * values. Parsing takes the whole text or returns nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/platform/NumberFormat.h"
#include "engine/platform/SettingsStore.h"
#include "tests/common/TestWorld.h"

using namespace engine;

TEST(NumberFormat, MoneyInBothCultures) {
    auto br = NumberFormat::ptBR();
    auto us = NumberFormat::enUS();
    // The minus sign goes before the currency mark and is dropped when all shown digits are zero,
    // as for -0.001. The last value is a float widened to double, 100000.703125, which gives 70
    // cents.
    struct Row {
        double value;
        const char* pt;
        const char* en;
    } rows[] = {
        {100000, "R$ 100.000,00", "$100,000.00"},
        {0, "R$ 0,00", "$0.00"},
        {9999999, "R$ 9.999.999,00", "$9,999,999.00"},
        {1234.5, "R$ 1.234,50", "$1,234.50"},
        {999.995, "R$ 1.000,00", "$1,000.00"},  // 999.995 is stored just above the half
        {0.125, "R$ 0,13", "$0.13"},            // an exact half rounds away from zero
        {-1500.25, "-R$ 1.500,25", "-$1,500.25"},
        {-0.001, "R$ 0,00", "$0.00"},
        {double(100000.7f), "R$ 100.000,70", "$100,000.70"},
    };
    for (auto r : rows) {
        EXPECT_EQ(br.currency(r.value), r.pt) << r.value;
        EXPECT_EQ(us.currency(r.value), r.en) << r.value;
    }
}

TEST(NumberFormat, PlainFixedPaddedAndPercent) {
    auto br = NumberFormat::ptBR();
    auto us = NumberFormat::enUS();
    EXPECT_EQ(br.fixed(3.14159, 2), "3,14");
    // fixed does not group thousands; grouped, currency and percent do.
    EXPECT_EQ(us.fixed(1234.5, 2), "1234.50");
    EXPECT_EQ(br.fixed(2.5, 0), "3");
    EXPECT_EQ(br.grouped(1234567.891, 1), "1.234.567,9");
    EXPECT_EQ(NumberFormat::padded(5, 2), "05");
    EXPECT_EQ(NumberFormat::padded(123, 2), "123");
    // The width counts digits and the sign comes on top. A number longer than the width is not
    // cut, as 123 shows.
    EXPECT_EQ(NumberFormat::padded(-7, 2), "-07");
    EXPECT_EQ(br.percent(0.5), "50,00%");
    EXPECT_EQ(us.percent(0.1234), "12.34%");
    // The value is a fraction: 12.5 times 100 is 1250, which is then grouped.
    EXPECT_EQ(br.percent(12.5), "1.250,00%");

    // Size alone does not decide when the exponent form is used: 1e7f is written 1E+07, while the
    // larger 12345678 is written out. At the small end 0.0001 stays plain and 0.00001 becomes
    // 1E-05.
    struct Row {
        float value;
        const char* pt;
    } plain[] = {
        {15000, "15000"}, {0.1f, "0,1"}, {-2.5f, "-2,5"}, {1234567, "1234567"}, {1e7f, "1E+07"},
        {12345678, "12345678"}, {0.0001f, "0,0001"}, {0.00001f, "1E-05"}, {1.5e-6f, "1,5E-06"}, {0, "0"},
    };
    for (auto r : plain) EXPECT_EQ(br.plain(r.value), r.pt) << r.value;
    EXPECT_EQ(us.plain(0.1f), "0.1");
}

namespace {
// The exact decimal expansion of |value| rounded half away from zero, read off glibc's exact printing.
std::string referenceFixed(double value, int decimals) {
    // Large enough for any finite double: at most 309 digits, the dot, 80 decimals and the closing
    // zero.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.80f", std::fabs(value));
    std::string s = buf;
    const size_t dot = s.find('.');
    // The digits without the dot, cut after the wanted decimals. For 0.125 at two decimals this is
    // "012"; the next digit is 5, so it becomes "013" and ends as 0.13.
    std::string all = s.substr(0, dot) + s.substr(dot + 1, size_t(decimals));
    if (s[dot + 1 + size_t(decimals)] >= '5') {
        int i = int(all.size()) - 1;
        // Adds one at the last place: nines turn to 0 and the carry moves left. If all were nines
        // a new leading 1 is needed, so 99.96875 at one decimal goes from "999" to "1000" and
        // gives 100.0.
        for (; i >= 0 && all[size_t(i)] == '9'; --i) all[size_t(i)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[size_t(i)];
    }
    std::string whole = all.substr(0, all.size() - size_t(decimals));
    // A minus needs a digit other than zero behind it, so -0.001 at two decimals has none.
    std::string out = (value < 0 && all.find_first_not_of('0') != std::string::npos) ? "-" : "";
    out += whole;
    if (decimals > 0) out += "." + all.substr(all.size() - size_t(decimals));
    return out;
}
}  // namespace

// Exact binary halves round away from zero, values just below a half round down, at every size a label shows.
TEST(NumberFormat, FixedDigitsAreTheExactValueRounded) {
    auto us = NumberFormat::enUS();
    // 2.675 and 1.005 are stored slightly below what they say, so at two decimals they go down to
    // 2.67 and 1.00. 4503599627370495.5 is the largest double that still has a fraction, 1.8e19
    // lies beyond a signed 64-bit integer, and 5e-324 is the smallest positive double.
    const double rows[] = {0.125, -0.125, 2.675, 1.005, 0.5, 1e15 + 0.5, 99999.995, 4503599627370495.5,
                           9.2e18, 1.8e19, 1e-7, 5e-324, 0.0, -0.0, 123456.785};
    for (double v : rows)
        for (int d = 0; d <= 8; ++d) EXPECT_EQ(us.fixed(v, d), referenceFixed(v, d)) << v << " at " << d;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-30, 66), places(0, 7);
    for (int i = 0; i < 20000; ++i) {
        // ldexp spreads the sizes evenly over powers of two, up to nearly 2^66, which is past the
        // range of 64-bit integers.
        const double v = std::ldexp(mantissa(random), exponent(random));
        const int d = places(random);
        ASSERT_EQ(us.fixed(v, d), referenceFixed(v, d)) << std::hexfloat << v << " at " << d;
    }
}

TEST(NumberFormat, WholeLabelsRoundHalvesToEven) {
    // Exact halves go to the even number, so 2.5 gives 2 and 3.5 gives 4; 2.4999 and 2.51 just go
    // to the nearest. A result of zero carries no minus.
    struct Row {
        double value;
        const char* text;
    } rows[] = {{0.5, "0"}, {1.5, "2"}, {2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {2.4999, "2"}, {2.51, "3"}, {-0.4, "0"},
                {59.5, "60"}, {60.5, "60"}};
    for (auto r : rows) EXPECT_EQ(NumberFormat::whole(r.value), r.text) << r.value;
}

TEST(NumberFormat, ParsesPricesOfEachCulture) {
    auto br = NumberFormat::ptBR();
    auto us = NumberFormat::enUS();
    // A grouping mark is skipped without checking its position, so "1.5" is 15 in pt-BR and "1,5"
    // is 15 in en-US. It may not come first or follow the decimal mark: ".5" fails in pt-BR and
    // "1.500,50" in en-US. Spaces around the number are allowed, inside it they are not. 1e999,
    // NaN and Infinity are refused, which keeps such values out of prices.
    struct Row {
        const char* text;
        std::optional<double> pt, en;
    } rows[] = {
        {"1.500,50", 1500.5, std::nullopt},
        {"1.5", 15, 1.5},
        {"1,5", 1.5, 15},
        {"  15000 \t", 15000, 15000},
        {"-20", -20, -20},
        {"+7", 7, 7},
        {"1e3", 1000, 1000},
        {"2,5E-1", 0.25, 2.5},
        {",5", 0.5, std::nullopt},
        {"5,", 5, 5},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"e5", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"NaN", std::nullopt, std::nullopt},
        {"Infinity", std::nullopt, std::nullopt},
        {".5", std::nullopt, 0.5},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(br.parse(r.text), r.pt) << "pt-BR '" << r.text << "'";
        EXPECT_EQ(us.parse(r.text), r.en) << "en-US '" << r.text << "'";
    }
    // 1e39 fits a double, but the largest float is about 3.4e38.
    EXPECT_FALSE(us.parseFloat("1e39")) << "beyond a float";
    EXPECT_EQ(us.parseFloat("0.1"), 0.1f);
}

TEST(NumberFormat, DeviceCultureFromSettingOrEnvironment) {
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved;
    // The optional keeps unset apart from empty, and the text is copied before the variables are
    // removed below.
    for (auto n : names) saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
    for (auto n : names) unsetenv(n);

    EXPECT_EQ(NumberFormat::fromEnvironment().name(), "en-US");
    // The variables are set from weakest to strongest, LANG, LC_NUMERIC, LC_ALL, so each step has
    // to override the one before it.
    setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(NumberFormat::fromEnvironment().name(), "pt-BR");
    setenv("LC_NUMERIC", "de_DE@euro", 1);
    EXPECT_EQ(NumberFormat::fromEnvironment().decimalSeparator(), ",");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(NumberFormat::fromEnvironment().name(), "en-US");

    testing_support::TempDir dir;
    // LC_ALL is still "C" from above, so the environment gives en-US and a pt-BR answer has to
    // come from the store.
    SettingsStore store(dir / "s.json");
    EXPECT_EQ(NumberFormat::device(&store).name(), "en-US");
    store.setString(NumberFormat::cultureKey, "pt-BR");
    EXPECT_EQ(NumberFormat::device(&store).name(), "pt-BR");
    store.setString(NumberFormat::cultureKey, "??");
    EXPECT_EQ(NumberFormat::device(&store).name(), "en-US") << "an unknown setting falls back to the environment";
    EXPECT_FALSE(NumberFormat::byName(""));

    // The checks above are EXPECT so that a failed one still reaches this restore; an ASSERT would
    // return and leave the changed environment to later tests.
    for (size_t i = 0; i < 3; ++i)
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1); else unsetenv(names[i]);
}
