#pragma once
// Number and money text of one culture, written by our own code (the C library's locale is never used, so
// results do not depend on the machine). "pt-BR" money: "R$ 100.000,00"; en-US: "$100,000.00".
//
// Decimal forms ("F2", currency, per cent) round the exact binary value half away from zero at the last
// shown digit; whole-number labels use roundHalfEven, the rule for rounded readouts.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

class NumberFormat {
public:
    // Settings store key that overrides the device culture ("pt-BR", "en-US", or a locale name).
    static constexpr const char* cultureKey = "NumberCulture";

    static NumberFormat ptBR();
    static NumberFormat enUS();
    // Accepts "pt-BR", "pt_BR", "pt_BR.UTF-8", "de_DE@euro"...; nothing for an empty or unknown language.
    static std::optional<NumberFormat> byName(std::string_view name);
    // LC_ALL, then LC_NUMERIC, then LANG; en-US when none names a known language ("C" and "POSIX" included).
    static NumberFormat fromEnvironment();
    // The device's number format: the settings key when it holds a known culture, else the environment.
    static NumberFormat device(const SettingsStore* settings);

    const std::string& name() const { return name_; }
    const std::string& decimalSeparator() const { return decimal_; }
    const std::string& groupSeparator() const { return group_; }

    // "C": symbol, grouped integer part, two decimals.
    std::string currency(double value) const;
    // "F<n>": no groups, `decimals` decimals.
    std::string fixed(double value, int decimals) const;
    // "N<n>": groups of three and `decimals` decimals.
    std::string grouped(double value, int decimals) const;
    // The shortest text that reads back as the same float, as a plain ToString() gives it.
    std::string plain(float value) const;
    // "00" and the like: at least `digits` digits, zero-filled.
    static std::string padded(long long value, int digits);
    // "{0:P}": value × 100, groups, `decimals` decimals, then "%" (0.5 gives "50,00%" under pt-BR).
    std::string percent(double value, int decimals = 2) const;
    // A rounded readout: the nearest whole number, halves to the even neighbour, as decimal text.
    static std::string whole(double value);
    static double roundHalfEven(double value);

    // Blanks around the number, a leading sign, group separators in the integer part, a decimal separator
    // and an exponent are accepted. Nothing for any other text, and for a result that is not finite.
    std::optional<double> parse(std::string_view text) const;
    std::optional<float> parseFloat(std::string_view text) const;

private:
    NumberFormat(std::string name, std::string decimal, std::string group, std::string symbol, bool symbolSpace);
    // Digits of |value| rounded half away from zero at `decimals` places, with this culture's separators.
    std::string digits(double value, int decimals, bool groups) const;

    std::string name_;
    std::string decimal_;
    std::string group_;
    std::string symbol_;
    bool symbolSpace_;  // "R$ 1,00" rather than "$1.00"
};

}  // namespace engine
