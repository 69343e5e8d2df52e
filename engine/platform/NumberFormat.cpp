/*
 * Turns numbers into text and back with the separators and currency symbol held by each
 * NumberFormat. The decimal forms check for non-finite values and then meet in `digits`, which
 * takes rounded digits from a fast integer path or, outside its range, from printf, and adds sign
 * and separators. `plain` starts from the shortest float digits instead. `parse` goes the other
 * way: it rewrites the text into the form std::from_chars reads and rejects leftovers.
 */
#include "engine/platform/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

// The no-break space takes two bytes in UTF-8, which is why separators are strings and not single
// chars.
constexpr const char* nbsp = "\xC2\xA0";

// An empty `what` never matches; otherwise `parse` could skip an empty group separator forever.
// `at` must not exceed the text's size, or substr throws.
bool startsWith(std::string_view text, size_t at, std::string_view what) {
    return !what.empty() && text.substr(at, what.size()) == what;
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimBlanks(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
}

// Exact decimal digits of |value| (glibc prints binary values exactly), rounded half away from zero at
// `decimals` places: the integer part and the fraction part.
std::pair<std::string, std::string> printedDigits(double value, int decimals) {
    // Printing 40 places beyond the wanted ones keeps printf's own rounding away from the digit
    // that decides here. The value must be finite, as "inf" has no point to split at.
    constexpr int extra = 40;
    double a = std::fabs(value);
    // A finite double has at most 309 integer digits.
    std::string s(size_t(320 + decimals + extra), '\0');
    int n = std::snprintf(s.data(), s.size(), "%.*f", decimals + extra, a);
    s.resize(size_t(n < 0 ? 0 : n));
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = s.substr(dot + 1, size_t(decimals));
    bool up = s[dot + 1 + size_t(decimals)] >= '5';
    if (up) {
        std::string all = whole + frac;
        int i = int(all.size()) - 1;
        // Carries the one upwards through nines. 9.996 at two decimals starts as "999", turns into
        // "000", runs off the front and becomes "1000", which splits into "10" and "00".
        for (; i >= 0; --i) {
            if (all[size_t(i)] == '9') {
                all[size_t(i)] = '0';
            } else {
                ++all[size_t(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
        whole = all.substr(0, all.size() - size_t(decimals));
        frac = all.substr(all.size() - size_t(decimals));
    }
    return {whole, frac};
}

// The same rounding in integers, for the amounts labels show every frame (money, speed): |value| is
// mantissa * 2^exponent exactly, so |value| * 10^decimals splits into a quotient and an exact remainder.
// Empty when the value is out of this path's range (huge, tiny, subnormal or many decimals).
__extension__ typedef unsigned __int128 Wide;  // GCC's and clang's 128-bit integer

std::optional<std::pair<std::string, std::string>> integerDigits(double value, int decimals) {
    constexpr int maxDecimals = 6;
    if (decimals > maxDecimals) return std::nullopt;
    const auto bits = std::bit_cast<uint64_t>(std::fabs(value));
    const int biased = int(bits >> 52);
    if (biased == 0 && bits != 0) return std::nullopt;  // subnormal
    // Normal doubles have an implied leading one bit above the 52 stored ones. The 1075 is the
    // exponent bias 1023 plus those 52 bits, as the mantissa is taken as a whole number.
    const uint64_t mantissa = bits == 0 ? 0 : (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int exponent = bits == 0 ? 0 : biased - 1075;
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // mantissa < 2^53 and scale < 2^20: the product fits 73 bits.
    const Wide scaled = static_cast<Wide>(mantissa) * scale;
    Wide rounded = 0;
    if (exponent >= 0) {
        // An exponent above 10 means at least 2^63. Infinity and NaN also end here.
        if (exponent > 10) return std::nullopt;
        rounded = scaled << exponent;
    } else {
        const int shift = -exponent;
        // Keeps the shifts below the 128 bits of `Wide`; shifting by the full width or more is
        // undefined.
        if (shift > 120) return std::nullopt;
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        // The mask keeps the bits shifted out, the exact remainder. 0.125 at two decimals is 12
        // with a remainder of exactly half, so it becomes 13. Since the sign was dropped, rounding
        // up means away from zero.
        rounded = (scaled >> shift) + ((scaled & ((half << 1) - 1)) >= half ? 1 : 0);
    }
    // The scale can still push a value below 2^63 past 64 bits.
    if (rounded > std::numeric_limits<uint64_t>::max()) return std::nullopt;
    const auto r = uint64_t(rounded);
    std::string frac = std::to_string(r % scale);
    // Restores leading zeros of the fraction: 1.05 at two decimals gives r = 105, and 105 % 100
    // prints as "5", which must read "05".
    frac.insert(0, size_t(decimals) - std::min(frac.size(), size_t(decimals)), '0');
    if (decimals == 0) frac.clear();
    return std::pair{std::to_string(r / scale), std::move(frac)};
}

std::pair<std::string, std::string> roundedDigits(double value, int decimals) {
    if (auto fast = integerDigits(value, decimals)) return std::move(*fast);
    return printedDigits(value, decimals);
}

// True for an empty string too, which `digits` needs when there is no fraction.
bool allZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

struct Language {
    const char* code;
    const char* decimal;
    const char* group;
};

// Languages whose decimal separator is a comma; every other known language writes like en-US.
constexpr Language commaLanguages[] = {
    {"pt", ",", "."}, {"de", ",", "."}, {"es", ",", "."}, {"it", ",", "."}, {"nl", ",", "."},
    {"id", ",", "."}, {"tr", ",", "."}, {"da", ",", "."}, {"el", ",", "."}, {"fr", ",", nbsp},
    {"ru", ",", nbsp}, {"pl", ",", nbsp}, {"cs", ",", nbsp}, {"sv", ",", nbsp}, {"fi", ",", nbsp},
    {"nb", ",", nbsp}, {"uk", ",", nbsp}, {"sk", ",", nbsp}, {"hu", ",", nbsp},
};

}  // namespace

NumberFormat::NumberFormat(std::string name, std::string decimal, std::string group, std::string symbol,
                           bool symbolSpace)
    : name_(std::move(name)), decimal_(std::move(decimal)), group_(std::move(group)), symbol_(std::move(symbol)),
      symbolSpace_(symbolSpace) {}

NumberFormat NumberFormat::ptBR() { return NumberFormat("pt-BR", ",", ".", "R$", true); }
NumberFormat NumberFormat::enUS() { return NumberFormat("en-US", ".", ",", "$", false); }

// Cuts off encoding and modifier, then splits language from region and fixes their case:
// "de_de.UTF-8" becomes "de-DE". Two or three letters a to z pass as a language, so "C", "POSIX"
// and empty text give nothing. A language missing from the table keeps its own name with en-US
// separators.
std::optional<NumberFormat> NumberFormat::byName(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    std::string lang, region;
    size_t sep = name.find_first_of("-_");
    for (char c : name.substr(0, sep)) lang += char(std::tolower(static_cast<unsigned char>(c)));
    if (sep != std::string_view::npos)
        for (char c : name.substr(sep + 1)) region += char(std::toupper(static_cast<unsigned char>(c)));
    if (lang.size() < 2 || lang.size() > 3) return std::nullopt;
    for (char c : lang)
        if (c < 'a' || c > 'z') return std::nullopt;
    if (lang == "pt" && (region == "BR" || region.empty())) return ptBR();
    if (lang == "en" && (region == "US" || region.empty())) return enUS();
    std::string full = region.empty() ? lang : lang + "-" + region;
    // Reached for "pt-PT" as well, as just "pt" and "pt-BR" returned above. The symbol here is the
    // generic currency sign U+00A4, since a locale name does not give a currency symbol.
    for (const auto& l : commaLanguages)
        if (lang == l.code) return NumberFormat(full, l.decimal, l.group, "\xC2\xA4", true);
    return NumberFormat(full, ".", ",", "\xC2\xA4", false);
}

NumberFormat NumberFormat::fromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset. With LC_ALL=C and LANG=de_DE the result is en-US, for
        // LC_ALL is set and LANG is not looked at.
        if (!v || !*v) continue;
        // The first variable that is set decides, as the C library's own rule does.
        if (auto f = byName(v)) return *f;
        return enUS();
    }
    return enUS();
}

// `settings` may be null. A stored name that `byName` rejects falls through to the environment.
NumberFormat NumberFormat::device(const SettingsStore* settings) {
    if (settings && settings->hasKey(cultureKey))
        if (auto f = byName(settings->getString(cultureKey))) return *f;
    return fromEnvironment();
}

std::string NumberFormat::digits(double value, int decimals, bool groups) const {
    // Callers have ruled out NaN and infinity by now; the digit makers below need a finite value.
    decimals = std::clamp(decimals, 0, 99);
    auto [whole, frac] = roundedDigits(value, decimals);
    std::string out;
    // No minus when all shown digits are zero: -0.004 at two decimals gives "0.00" in en-US, not
    // "-0.00".
    if (value < 0 && !(allZero(whole) && allZero(frac))) out += '-';
    for (size_t i = 0; i < whole.size(); ++i) {
        // Counts the digits still to come, so groups line up from the right: "1234567" gets
        // separators before the 2 and the 5.
        if (groups && i > 0 && (whole.size() - i) % 3 == 0) out += group_;
        out += whole[i];
    }
    if (decimals > 0) out += decimal_ + frac;
    return out;
}

std::string NumberFormat::currency(double value) const {
    if (!std::isfinite(value)) return nonFinite(value);
    std::string number = digits(value, 2, true);
    // Takes the minus off so that it can stand before the symbol: -1234.5 gives "-$1,234.50" in
    // en-US.
    bool negative = number.front() == '-';
    if (negative) number.erase(0, 1);
    return (negative ? "-" : "") + symbol_ + (symbolSpace_ ? " " : "") + number;
}

std::string NumberFormat::fixed(double value, int decimals) const {
    if (!std::isfinite(value)) return nonFinite(value);
    return digits(value, decimals < 0 ? 0 : decimals, false);
}

std::string NumberFormat::grouped(double value, int decimals) const {
    if (!std::isfinite(value)) return nonFinite(value);
    return digits(value, decimals < 0 ? 0 : decimals, true);
}

std::string NumberFormat::percent(double value, int decimals) const {
    if (!std::isfinite(value)) return nonFinite(value);
    // Rounds after multiplying, so `decimals` counts places of the percentage: 0.1234 at one
    // decimal is "12.3%" in en-US.
    return digits(value * 100.0, decimals < 0 ? 0 : decimals, true) + "%";
}

std::string NumberFormat::plain(float value) const {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";
    char buf[32];
    // Without a precision, to_chars gives the fewest digits that read back to the same float. The
    // argument must stay a float; as a double, 0.1f would need many more digits.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buf, size_t(res.ptr - buf));
    size_t e = sci.find('e');
    std::string mantissa;
    for (char c : sci.substr(0, e))
        if (c != '.') mantissa += c;
    int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
    int count = int(mantissa.size());
    std::string out = value < 0 ? "-" : "";
    // 1234.5 arrives as "1.2345e+03": mantissa "12345", scale 4, so the point goes after four
    // digits.
    int scale = exp10 + 1;  // digits before the decimal point
    // Small and large values take the exponent form: 1000000 and 0.0001 are written out, 10000000
    // becomes "1E+07" and 0.00001 becomes "1E-05". An eight-digit value such as 12345678 stays
    // plain, as it needs no filler zeros.
    if (scale > std::max(count, 7) || exp10 < -4) {
        out += mantissa.substr(0, 1);
        if (count > 1) out += decimal_ + mantissa.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof expText, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return out + expText;
    }
    // 0.001 has scale -2: two zeros go between the separator and the mantissa "1".
    if (scale <= 0) return out + "0" + decimal_ + std::string(size_t(-scale), '0') + mantissa;
    if (scale >= count) return out + mantissa + std::string(size_t(scale - count), '0');
    return out + mantissa.substr(0, size_t(scale)) + decimal_ + mantissa.substr(size_t(scale));
}

std::string NumberFormat::padded(long long value, int digitCount) {
    // Adding one before negating avoids overflow for the lowest long long, whose magnitude does
    // not fit the signed type. The sign is not counted as a digit: -5 at two digits gives "-05".
    std::string d = std::to_string(value < 0 ? -(value + 1) + 1ull : static_cast<unsigned long long>(value));
    if (int(d.size()) < digitCount) d.insert(0, size_t(digitCount) - d.size(), '0');
    return (value < 0 ? "-" : "") + d;
}

double NumberFormat::roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double r = std::round(value);  // halves away from zero
    // Half of a value ending in .5 ends in .25 or .75, so this second round meets no tie: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) r = 2.0 * std::round(value / 2.0);
    return r;
}

std::string NumberFormat::whole(double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    double r = roundHalfEven(value);
    // Also catches negative zero, which -0.4 rounds to and printf would show as "-0".
    if (r == 0) return "0";
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::optional<double> NumberFormat::parse(std::string_view text) const {
    std::string_view t = trimBlanks(text);
    std::string normal;  // "-123.45e6" for from_chars
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // A plus is dropped, because from_chars does not accept one in front.
        if (t[i] == '-') normal += '-';
        ++i;
    }
    int digitCount = 0;
    bool lastWasDigit = false;
    // Group separators are skipped once a digit has come, whatever the group size: "1,5" reads as
    // 15 in en-US and as 1.5 in pt-BR. A plain space does not stand for the no-break space, so "1
    // 234" is refused under "fr".
    while (i < t.size()) {
        if (std::isdigit(static_cast<unsigned char>(t[i]))) {
            normal += t[i++];
            ++digitCount;
            lastWasDigit = true;
        } else if (lastWasDigit && startsWith(t, i, group_) && !startsWith(t, i, decimal_)) {
            i += group_.size();
        } else {
            break;
        }
    }
    if (startsWith(t, i, decimal_)) {
        i += decimal_.size();
        normal += '.';
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            normal += t[i++];
            ++digitCount;
        }
    }
    // Counts digits on both sides, so "5." and ".5" pass in en-US while a lone sign or separator
    // does not.
    if (digitCount == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
        size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) normal += t[i++];
        if (i == start) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double value = 0;
    auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Text such as "1e999" is well formed but out of a double's range, and gives nothing.
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> NumberFormat::parseFloat(std::string_view text) const {
    auto d = parse(text);
    constexpr double floatOverflow = 0x1.ffffffp127;  // rounds to an infinite float from here on
    // Tested before the cast, as converting a double beyond float's range is undefined.
    // 3.4028235e38 still reads as the largest float; 3.5e38 gives nothing.
    if (!d || std::fabs(*d) >= floatOverflow) return std::nullopt;
    return float(*d);
}

}  // namespace engine
