#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json {
namespace {

// Doubles from here on round to an infinite float; everything below rounds to a finite one.
constexpr double floatOverflow = 0x1.ffffffp127;

const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string write(const Json& value, bool pretty) {
    return value.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

ParseResult parse(std::string_view text) {
    try {
        return {Json::parse(text.begin(), text.end()), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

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
