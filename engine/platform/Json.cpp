/*
 * Writes and parses JSON text and copies single members into typed fields. Each read overload
 * looks the key up through member and returns false, with the field untouched, when the object,
 * key, type or range does not fit, so a caller can set defaults first. write checks the strings
 * and keys before it dumps, and parse turns exceptions into an error text.
 */
#include "engine/platform/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/Utf8.h"

namespace engine::json {
namespace {

// Doubles from here on round to an infinite float; everything below rounds to a finite one.
constexpr double floatOverflow = 0x1.ffffffp127;

// The pointer is into object and holds only while object lives and is not changed.
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

bool allValid(const Json& value) {
    if (value.is_string()) return Utf8::isValid(value.get_ref<const std::string&>());
    if (value.is_array()) return std::all_of(value.begin(), value.end(), allValid);
    if (!value.is_object()) return true;
    for (const auto& [key, member] : value.items())
        if (!Utf8::isValid(key) || !allValid(member)) return false;
    return true;
}

// The same value with every string and key under the game's one UTF-8 rule.
Json sanitized(const Json& value) {
    if (value.is_string()) return Utf8::sanitize(value.get_ref<const std::string&>());
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(sanitized(item));
        return out;
    }
    if (!value.is_object()) return value;
    Json out = Json::object();
    // Keys that become equal after sanitizing collapse into one, and the last value stays.
    for (const auto& [key, member] : value.items()) out[Utf8::sanitize(key)] = sanitized(member);
    return out;
}

}  // namespace

std::string write(const Json& value, bool pretty) {
    const int indent = pretty ? 4 : -1;
    // The strict handler throws on bad UTF-8, so such a value is dumped from a cleaned copy.
    if (!allValid(value)) return sanitized(value).dump(indent, ' ', false, Json::error_handler_t::strict);
    return value.dump(indent, ' ', false, Json::error_handler_t::strict);
}

ParseResult parse(std::string_view text) {
    try {
        return {Json::parse(text.begin(), text.end()), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

// A float widened directly would be written with noise: 0.1f as a double is 0.10000000149011612.
// Its shortest text "0.1", read back as a double, is written as 0.1. Infinity and NaN have no JSON
// form and become null.
Json number(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return double(value);
    double shortest = 0;
    std::from_chars(buf, end, shortest);
    return shortest;
}

bool fitsFloat(double value) { return std::isfinite(value) && std::fabs(value) < floatOverflow; }

bool read(const Json& object, std::string_view key, float& field) {
    const Json* m = member(object, key);
    if (!m || !m->is_number()) return false;
    double d = m->get<double>();
    // Checked before the cast, so a number such as 1e39 is refused and does not become infinite.
    if (!fitsFloat(d)) return false;
    field = float(d);
    return true;
}

bool read(const Json& object, std::string_view key, double& field) {
    const Json* m = member(object, key);
    if (!m || !m->is_number()) return false;
    field = m->get<double>();
    return true;
}

bool read(const Json& object, std::string_view key, int& field) {
    const Json* m = member(object, key);
    if (!m || !m->is_number()) return false;
    double d = m->get<double>();
    // 3.0 is taken, 3.5 is not. The range test must precede the cast, which is undefined for
    // values outside int.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    field = int(d);
    return true;
}

bool read(const Json& object, std::string_view key, bool& field) {
    const Json* m = member(object, key);
    if (!m || !m->is_boolean()) return false;
    field = m->get<bool>();
    return true;
}

bool read(const Json& object, std::string_view key, std::string& field) {
    const Json* m = member(object, key);
    if (!m || !m->is_string()) return false;
    field = m->get<std::string>();
    return true;
}

}  // namespace engine::json
